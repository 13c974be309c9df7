// The table of many answer sheets: one CSV row per sheet, for a spreadsheet, R or
// pandas, in either form of receiver/csv.h.
#pragma once

#include "receiver/csv.h"

#include <cstdio>

// Writes the header row to `out`: "archivo", a short ASCII name per answer, "completo",
// a name per chart row and view ("r3_act", "r5b_dif", "dura_comb") and per pick
// ("asp1_act" ... "asp14_ant", "rasgo1_act" ... "rasgo5_ant").
void write_table_header(std::FILE *out, CsvForm form);

// Writes the row of the answer sheet as it stands: `file_name` as given, the 27 answers
// in UTF-8, `complete` as 1 or 0, the percentage of every row of the current, past,
// combined and difference charts as the report computes it, with two decimals, then
// the aspiration picks with the 14th that each ranking leaves over (0 when it leaves
// none) and the trait picks.
void write_table_row(std::FILE *out, CsvForm form, const char *file_name, bool complete);

// The table of many answer sheets: one CSV row per sheet, for a spreadsheet, R or
// pandas, in either form of receiver/csv.h; and its codebook, a row describing each of
// its columns.
#pragma once

#include "receiver/csv.h"
#include "receiver/sheets.h"

#include <cstdio>

// Writes the header row to `out`: "archivo", a short ASCII name per answer, "completo",
// a name per chart row and view ("r3_act", "r5b_dif", "dura_comb"), per pick
// ("asp1_act" ... "asp14_ant", "rasgo1_act" ... "rasgo5_ant"), per statement's rating
// ("af1_act" ... "af141_ant"), then "remitente", "fecha_envio", "id_mensaje", "mensaje",
// "respuestas_exactas" and "respuestas_recortadas".
void write_table_header(std::FILE *out, CsvForm form);

// Writes the row of the answer sheet as it stands: the file name as given, the 27
// answers in UTF-8, `complete` as 1 or 0, the percentage of every row of the current,
// past, combined and difference charts as the report computes it, with two decimals,
// the aspiration picks with the 14th that each ranking leaves over (0 when it leaves
// none) and the trait picks, each rating as given (1 to 7, not reversed; empty when
// unanswered), the message's sender, date, Message-ID and place (empty for a file that
// is no message), whether the answers were told apart for certain (1 or 0) and how many
// arrived shortened for the e-mail (each of those ends with "…").
void write_table_row(std::FILE *out, CsvForm form, const SheetOrigin &origin, bool complete);

// Writes the codebook to `out`: a header row ("columna", "descripcion", "afirmacion",
// "rayo", "tipo", "general", "invertida", "omitida", "texto"), then a row for every column
// of the table in its order: its name, a description in Spanish, and for the rating
// columns the statement's number, ray, type (A, B or empty), flags as 1 or 0 and text
// without markup; the chart columns give their ray and type; what does not apply is
// empty.
void write_codebook(std::FILE *out, CsvForm form);

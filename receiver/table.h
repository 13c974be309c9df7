// The table of many answer sheets: one CSV row per sheet, for a spreadsheet, R or
// pandas, in either form of receiver/csv.h, or one row of a workbook's sheet; and its
// codebook, a row describing each of its columns.
#pragma once

#include "receiver/csv.h"
#include "receiver/sheets.h"
#include "receiver/xlsx.h"

#include <cstdio>

// Writes the header row to `out`: "archivo", a short ASCII name per answer, "completo",
// a name per chart row and view ("r3_act", "r5b_dif", "dura_comb"), per pick
// ("asp1_act" ... "asp14_ant", "rasgo1_act" ... "rasgo5_ant"), per statement's rating
// ("af1_act" ... "af141_ant"), then "remitente", "fecha_envio", "id_mensaje", "mensaje",
// "respuestas_exactas", "duplicado_de" and "respuestas_recortadas".
void write_table_header(std::FILE *out, CsvForm form);

// Writes the row of the answer sheet as it stands: the file name as given, the 27
// answers in UTF-8, `complete` as 1 or 0, the percentage of every row of the current,
// past, combined and difference charts as the report computes it, with two decimals,
// the aspiration picks with the 14th that each ranking leaves over (0 when it leaves
// none) and the trait picks, each rating as given (1 to 7, not reversed; empty when
// unanswered), the message's sender, date, Message-ID and place (empty for a file that
// is no message), whether the answers were told apart for certain (1 or 0), the name of
// the sheet that this one copies (empty for the first copy) and how many answers arrived
// shortened for the e-mail (each of those ends with "…").
void write_table_row(std::FILE *out, CsvForm form, const SheetOrigin &origin, bool complete);

// Writes the codebook to `out`: a header row ("columna", "descripcion", "afirmacion",
// "rayo", "tipo", "general", "invertida", "omitida", "texto"), then a row for every column
// of the table in its order: its name, a description in Spanish, and for the rating
// columns the statement's number, ray, type (A, B or empty), flags as 1 or 0 and text
// without markup; the chart columns give their ray and type; what does not apply is
// empty. In the Excel form the descriptions of the columns of texts say that a text
// that could start a formula has an apostrophe before it.
void write_codebook(std::FILE *out, CsvForm form);

// The same three as a workbook's rows in `rows`: the texts as text cells (never read as
// formulas, so without the apostrophe), the figures as numbers with two decimals, the
// ratings, picks and flags as whole numbers, and empty cells for empty fields.
void put_table_header(SheetRows &rows);
void put_table_row(SheetRows &rows, const SheetOrigin &origin, bool complete);
void put_codebook(SheetRows &rows);

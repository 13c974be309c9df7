// `orva3 --tabla FILE...` (or `--csv`): any number of answer files, save files, results
// e-mails, messages, mbox files and Maildir folders, scored into one CSV table on
// standard output; `orva3 --xlsx BOOK.xlsx FILE...`: the same table in a workbook, with
// its codebook; `orva3 --codigos`: the codebook of that table.
#pragma once

#include "receiver/csv.h"

// Writes the table of the `count` inputs named in `files`, in `form`: the header, then a
// row per results body in the order given, each written as soon as its sheet is
// scored; what is left out and why goes to standard error (read_sheets). Asks nothing
// and writes no file. Returns the exit status: 1 when an input had a problem or the table
// could not be written, else 0.
int run_table(int count, char **files, CsvForm form);

// Writes the table of the inputs named after the first of the `count` operands into the
// workbook that the first names, which must end in ".xlsx": the sheet "resultados" with
// the header and a row per results body, the sheet "codigos" with the codebook. Standard
// error says what `run_table` says, and why the workbook could not be written when it
// could not. Returns the exit status: 2 for a workbook's name without ".xlsx", 1 when an
// input had a problem or the workbook was not written (in a build that writes none, at
// once), else 0.
int run_workbook(int count, char **operands, CsvForm form);

// Writes the codebook of the table in `form` to standard output; takes no operands.
// Returns the exit status: 1 when it could not be written, 2 for an operand, else 0.
int run_codebook(int count, char **operands, CsvForm form);

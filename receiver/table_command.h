// `orva3 --tabla FILE...` (or `--csv`): any number of answer files, save files, results
// e-mails, messages, mbox files and Maildir folders, scored into one CSV table on
// standard output; `orva3 --codigos`: the codebook of that table.
#pragma once

#include "receiver/csv.h"

// Writes the table of the `count` inputs named in `files`, in `form`: the header, then a
// row per results body in the order given, each written as soon as its sheet is
// scored; what is left out and why goes to standard error (read_sheets). Asks nothing
// and writes no file. Returns the exit status: 1 when an input had a problem or the table
// could not be written, else 0.
int run_table(int count, char **files, CsvForm form);

// Writes the codebook of the table in `form` to standard output; takes no operands.
// Returns the exit status: 1 when it could not be written, 2 for an operand, else 0.
int run_codebook(int count, char **operands, CsvForm form);

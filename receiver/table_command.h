// `orva3 --tabla FILE...` (or `--csv`): any number of answer files, save files or
// results e-mails, scored into one CSV table on standard output.
#pragma once

#include "receiver/csv.h"

// Writes the table of the `count` files named in `files`, in `form`: the header, then a row per
// file in the order given, each written as soon as its file is scored. A file that loads
// with any problem is left out, and each problem goes to standard error after the file's
// name. Asks nothing and writes no file. Returns the exit status: 1 when a file was left
// out or the table could not be written, else 0.
int run_table(int count, char **files, CsvForm form);

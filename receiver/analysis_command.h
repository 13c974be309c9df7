// `orva3 --analisis FILE...`: an item analysis of the question bank from the answer
// files that reach the results address, as CSV on standard output and as the report
// "orva3-analisis.htm".
#pragma once

#include "receiver/csv.h"

// Reads the `count` files named in `files` as the table does, then writes the CSV of
// the statistics in `form` to standard output, the report to "orva3-analisis.htm" and
// a line naming the report to standard error. Asks nothing and writes no other file.
// Returns the exit status: 1 when a file was left out or an output could not be
// written, else 0.
int run_analysis(int count, char **files, CsvForm form);

// `orva3 --analisis [--sin-dudosas] FILE...`: an item analysis of the question bank from
// the answer files that reach the results address, as CSV on standard output and as
// the report "orva3-analisis.htm".
#pragma once

#include "receiver/csv.h"

// The word that, first among the operands, leaves the doubtful sheets out.
inline constexpr const char *without_doubtful_option = "--sin-dudosas";

// Reads the `count` files named in `files` as the table does (a first operand
// "--sin-dudosas" leaves the doubtful sheets out), then writes the CSV of the statistics
// in `form` to standard output, the report to "orva3-analisis.htm" and a line naming the
// report to standard error; copies of a sheet count once. Asks nothing and writes no
// other file; when no sheet could be read, writes no report (an earlier one stays).
// Returns the exit status: 1 when a file was left out, no sheet could be read or an
// output could not be written, else 0.
int run_analysis(int count, char **files, CsvForm form);

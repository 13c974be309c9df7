// The item analysis as CSV, in either form of receiver/csv.h: a row per scale and
// time, then a row per statement of each scale and time.
#pragma once

#include "receiver/analysis.h"
#include "receiver/analysis_statistics.h"
#include "receiver/csv.h"

#include <cstdio>

// Writes the header and every row of `results` (of `analysis`) to `out`. A field that
// does not apply to its row, or whose figure is unknown, is empty; numbers have four
// decimals.
void write_analysis_csv(std::FILE *out, CsvForm form, const Analysis &analysis,
                        const AnalysisResults &results);

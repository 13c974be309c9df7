// The item analysis's tests: an analysis of the sheets that a function fills in.
#pragma once

#include "model/sheet.h"
#include "receiver/analysis.h"
#include "receiver/analysis_statistics.h"

// Analyses into `analysis` and `results` the sheets that `fill` puts in the answer sheet
// for persons 0..count-1.
template <class Fill>
void analyse_sheets(Analysis &analysis, AnalysisResults &results, int count, Fill fill) {
    start_analysis(analysis);
    for (int person = 0; person < count; person++) {
        fill(person);
        add_sheet_to_analysis(analysis);
    }
    compute_results(analysis, results);
}

// The item analysis's tests: an analysis of the sheets that a function fills in.
#pragma once

#include "model/sheet.h"
#include "receiver/analysis.h"
#include "receiver/analysis_statistics.h"
#include "receiver/screening.h"
#include "receiver/sheets.h"

// Analyses into `analysis` and `results` the sheets that `fill` puts in the answer sheet
// for persons 0..count-1, each screened into `screening` as the command screens them
// (every sheet doubtful or not is counted).
template <class Fill>
void analyse_sheets(Analysis &analysis, AnalysisResults &results, Screening &screening, int count,
                    Fill fill) {
    start_analysis(analysis);
    start_screening(screening, false);
    SheetOrigin origin = {"hoja.sav", "", "", "", 0, true};
    origin.name        = origin.file;
    for (int person = 0; person < count; person++) {
        fill(person);
        if (screen_sheet(screening, origin)) add_sheet_to_analysis(analysis);
    }
    compute_results(analysis, results);
}

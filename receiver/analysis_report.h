// The analysis report "orva3-analisis.htm": the item analysis as a page in Spanish for
// a reader who is not a statistician, its charts drawn as inline SVG.
#pragma once

#include "receiver/analysis.h"
#include "receiver/analysis_statistics.h"
#include "receiver/screening.h"

#include <cstdio>

inline constexpr const char *analysis_report_name = "orva3-analisis.htm";

// Writes the page of `results` (of `analysis`) to `out`: the sheets read, the sheets
// left out or in doubt (`screening`), a chart of every scale's alpha, each scale's statements with
// their item-total correlations (those that weaken the scale first), the stability between now and
// the past, and the answers that each statement got.
void write_analysis_page(std::FILE *out, const Analysis &analysis, const AnalysisResults &results,
                         const Screening &screening);

// Writes the page to "orva3-analisis.htm" in the working directory, which takes that
// name only once the whole page is on disk; false when it could not be written.
bool write_analysis_report(const Analysis &analysis, const AnalysisResults &results,
                           const Screening &screening);

// Whether the `i`th statement of a scale weakens it in one time: its item-total
// correlation is under 0.2, or the scale's alpha is higher without it.
bool weakens_scale(const ScaleStatistics &st, int i);

// The analysis report "orva3-analisis.htm": the item analysis as a page in Spanish for
// a reader who is not a statistician, its charts drawn as inline SVG.
#pragma once

#include "receiver/analysis.h"
#include "receiver/analysis_statistics.h"
#include "receiver/screening.h"

#include <cstdio>

inline constexpr const char *analysis_report_name = "orva3-analisis.htm";

// Writes the page of `results` (of `analysis`) to `stream`: the sheets read, the sheets
// left out or in doubt (`screening`), a chart of every scale's alpha, each scale's
// statements with their item-total correlations (those that weaken the scale first), the
// statements that seem to measure another ray, the agreement between now and the past,
// how the scales relate, the answers left blank, and the answers that each statement
// got.
void write_analysis_page(std::FILE *stream, const Analysis &analysis,
                         const AnalysisResults &results, const Screening &screening);

// Writes the page to "orva3-analisis.htm" in the working directory, which takes that
// name only once the whole page is on disk; false when it could not be written.
bool write_analysis_report(const Analysis &analysis, const AnalysisResults &results,
                           const Screening &screening);

// Whether the `i`th statement of a scale weakens it in one time, on 100 sheets or
// more: every sheet gives it the same answer, its item-total correlation is under 0.2
// with the upper end of its 95% interval under 0.3, or the scale's alpha is at least
// 0.01 higher without it. Never below 100 sheets.
bool weakens_scale(const ScaleStatistics &st, int i);

// Whether every sheet gives an item the same answer; whether every sheet gives a scale
// of three or more sheets the same sum.
bool constant_item(const ItemStatistics &item);
bool constant_scale(const ScaleStatistics &st);

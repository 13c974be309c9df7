// The charts of the analysis report, as inline SVG. Every bar is a rect of class
// "bar" whose title ends with the figure it draws, and every chart says the range
// and the place of its axis (data-min, data-max, data-axis-x, data-axis-width), so
// that the drawing can be checked against its figures. Each chart is followed by its
// figures as text that only screen readers see (class "visually-hidden").
#pragma once

#include "output/writer.h"
#include "receiver/analysis.h"
#include "receiver/analysis_statistics.h"

// A bar per scale and time of the alpha of `results`, from 0 to 1, with the usual
// 0.7 line.
void write_alpha_chart(const Writer &out, const Analysis &analysis, const AnalysisResults &results);

// A bar per scale of the correlation between its sums now and in the past, with the
// number of sheets complete in both.
void write_stability_chart(const Writer &out, const Analysis &analysis,
                           const AnalysisResults &results);

// The item-total correlations of item `i` of a scale, now and in the past, from -1
// to 1, with the 0.2 line.
void write_item_bars(const Writer &out, const ScaleStatistics (&times)[pass_count], int i);

// The answers that a statement got, now and in the past, each as a bar of the seven
// answers side by side; unanswered ratings are left out.
void write_answer_bars(const Writer &out, const long long (&answers)[pass_count][rating_count + 1]);

// The colours of the seven answers, with their names.
void write_answer_legend(const Writer &out);

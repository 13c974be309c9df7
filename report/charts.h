// The fifteen ray charts of the results report: rays, ray types and ray lines, each
// now, in the past, combined, compared and as a difference, drawn as bars of letters
// in the text report and of coloured cells in the HTML report.
#pragma once

#include "output/writer.h"
#include "report/scoring.h"

// Writes the three chart families with their five views to `out`. Folds
// the line tallies into `scores` once, right before the first ray-lines row.
void write_ray_charts(const Writer &out, RayScores &scores);

// Writes one chart row. `row` is the ray 1..7, or 1 for the hard line and 2 for the
// soft line: it gives the colour and the bar letter. `label` is the whole row label
// in code page 437 ("Rayo 3B", "Suave Líneas de Rayo"), `pass_suffix` follows it
// before the colon. `value` and `divisor` are shown in info mode only. A difference
// row is centred, with decreases to the left and increases to the right.
void write_chart_row(const Writer &out, int row, const char *label, const char *pass_suffix,
                     int value, int divisor, float percent, bool difference);

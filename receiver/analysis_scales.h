// How statements and scales relate in one time: each statement's correlation with the
// sum of every scale, and the correlations between the scales' sums, all over the
// sheets that rated every statement then.
#pragma once

#include "receiver/analysis.h"
#include "receiver/analysis_figure.h"

// How far a statement's correlation with another ray's scale must pass the one with
// its own ray's total scale for the report to say that it seems to measure that ray.
inline constexpr double misplaced_margin = 0.10;

struct ScaleRelations {
    long long sheets; // that rated every statement in the time
    // A statement with a scale's sum: with the sum of the scale's other statements when
    // it belongs to the scale (its corrected item-total correlation), with the whole
    // sum otherwise.
    Figure item_scale[statement_count][scale_count];
    // Of each statement, the scale of another ray with the highest such correlation;
    // -1 when it has none.
    int best[statement_count];
    Figure alpha[scale_count];                // over these sheets
    Figure scale_r[scale_count][scale_count]; // between the sums; 1 on the diagonal
    Figure corrected[scale_count]
                    [scale_count]; // disattenuated by the two alphas; none on the diagonal
};

// Computes `out` from `sums`, the sheets of one time, for the scales of `analysis`.
void compute_scale_relations(const Analysis &analysis, const TimeSums &sums, ScaleRelations &out);

// The index of ray `ray`'s scale of kind `kind` among the scales.
int scale_index(int ray, ScaleKind kind);

// The ray, other than the statement's own, that statement `statement` seems to measure
// in `relations`: 0 when none, or when the statement belongs to no scale.
int misplaced_ray(const ScaleRelations &relations, int statement);

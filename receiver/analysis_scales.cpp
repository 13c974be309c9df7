// The statement-by-scale and scale-by-scale correlations from one time's sums. A scale's
// covariance with anything is the sum of its statements' covariances, so every figure
// comes from the statements' covariance matrix.
#include "receiver/analysis_scales.h"

#include "receiver/analysis_statistics.h"

#include <cassert>
#include <cmath>

namespace {

// What the figures take from the covariances (numerators, n times n - 1 the covariance).
struct Sheet {
    // Symmetric, with both halves filled, so either index may come first.
    double c[statement_count][statement_count];
    double with_scale[statement_count][scale_count]; // a statement's with a scale's sum
    double scale_cov[scale_count][scale_count];
    double trace[scale_count]; // of the scale's statements' variances
};

// Large for the stack, and needed once at a time.
Sheet work;

// Reads products only for j >= i and mirrors the result. The subtraction is done in integers and
// converted afterwards, so the two large terms lose no digits.
void covariances(const TimeSums &sums, Sheet &w) {
    long long n = sums.sheets;
    for (int i = 0; i < statement_count; i++)
        for (int j = i; j < statement_count; j++)
            w.c[i][j] = w.c[j][i] =
                static_cast<double>(n * sums.product[i][j] - sums.sum[i] * sums.sum[j]);
}

bool in_scale(const Scale &scale, int statement) {
    for (int i = 0; i < scale.size; i++)
        if (scale.statement[i] == statement) return true;
    return false;
}

void scale_covariances(const Analysis &analysis, Sheet &w) {
    for (int s = 0; s < scale_count; s++) {
        const Scale &scale = analysis.scales[s];
        // The trace is accumulated in place and the sheet is reused for each time, so it must
        // restart from zero; the other arrays are assigned whole.
        w.trace[s]         = 0;
        for (int i = 0; i < statement_count; i++) {
            double sum = 0;
            for (int m = 0; m < scale.size; m++)
                sum += w.c[i][scale.statement[m]];
            w.with_scale[i][s] = sum;
        }
        for (int m = 0; m < scale.size; m++)
            w.trace[s] += w.c[scale.statement[m]][scale.statement[m]];
    }
    // Needs the first loop finished for every scale, since it adds up the column of scale s over
    // the statements of scale t. With s equal to t this gives the variance of the scale's sum.
    for (int s = 0; s < scale_count; s++)
        for (int t = 0; t < scale_count; t++) {
            double sum = 0;
            for (int m = 0; m < analysis.scales[t].size; m++)
                sum += w.with_scale[analysis.scales[t].statement[m]][s];
            w.scale_cov[s][t] = sum;
        }
}

void item_scale_figures(const Analysis &analysis, const Sheet &w, ScaleRelations &out) {
    for (int i = 0; i < statement_count; i++) {
        out.best[i] = -1;
        for (int s = 0; s < scale_count; s++) {
            // A member is taken out of its own scale, or it would correlate with itself. With own
            // 4, with 10 and total 30, the covariance with the rest is 6 and the variance of the
            // rest 30 - 20 + 4 = 14, so r = 6 / sqrt(4 * 14), about 0.80.
            double own = w.c[i][i], with = w.with_scale[i][s], total = w.scale_cov[s][s];
            if (in_scale(analysis.scales[s], i))
                out.item_scale[i][s] = correlation_of(with - own, own, total - 2 * with + own);
            else
                out.item_scale[i][s] = correlation_of(with, own, total);
            Figure f = out.item_scale[i][s];
            if (analysis.scales[s].ray == statements[i].ray || !f.known) continue;
            // Only known figures get here, so best always points to a known one; on a tie the
            // lower scale index stays.
            if (out.best[i] < 0 || f.value > out.item_scale[i][out.best[i]].value) out.best[i] = s;
        }
    }
}

void scale_figures(const Analysis &analysis, const Sheet &w, ScaleRelations &out) {
    for (int s = 0; s < scale_count; s++)
        out.alpha[s] = cronbach_alpha(analysis.scales[s].size, w.trace[s], w.scale_cov[s][s]);
    // Runs after every alpha is set, because each pair needs both.
    for (int s = 0; s < scale_count; s++)
        for (int t = 0; t < scale_count; t++) {
            out.scale_r[s][t] =
                correlation_of(w.scale_cov[s][t], w.scale_cov[s][s], w.scale_cov[t][t]);
            out.corrected[s][t] = unknown_figure;
            // Each alpha is tested by itself, as two negative ones would have a positive product.
            // The quotient is not capped at 1: r 0.80 with alphas 0.70 and 0.70 gives about 1.14.
            bool reliable = out.alpha[s].known && out.alpha[t].known && out.alpha[s].value > 0 &&
                            out.alpha[t].value > 0;
            if (s != t && out.scale_r[s][t].known && reliable)
                out.corrected[s][t] = figure_of(out.scale_r[s][t].value /
                                                std::sqrt(out.alpha[s].value * out.alpha[t].value));
        }
}

void clear(ScaleRelations &out) {
    for (int i = 0; i < statement_count; i++) {
        out.best[i] = -1;
        for (int s = 0; s < scale_count; s++)
            out.item_scale[i][s] = unknown_figure;
    }
    for (int s = 0; s < scale_count; s++) {
        out.alpha[s] = unknown_figure;
        for (int t = 0; t < scale_count; t++)
            out.scale_r[s][t] = out.corrected[s][t] = unknown_figure;
    }
}

} // namespace

// Rays count from 1 and each takes scale_kinds consecutive indices; misplaced_ray inverts this by
// integer division.
int scale_index(int ray, ScaleKind kind) {
    assert(ray >= 1 && ray <= ray_count);
    return (ray - 1) * scale_kinds + static_cast<int>(kind);
}

// The steps run in this order because each reads what the earlier ones left in the shared work
// sheet, so two calls must not overlap.
void compute_scale_relations(const Analysis &analysis, const TimeSums &sums, ScaleRelations &out) {
    out.sheets = sums.sheets;
    clear(out);
    // With too few sheets every figure stays unknown and every best stays -1.
    if (sums.sheets < least_sheets) return;
    covariances(sums, work);
    scale_covariances(analysis, work);
    item_scale_figures(analysis, work, out);
    scale_figures(analysis, work, out);
}

int misplaced_ray(const ScaleRelations &relations, int statement) {
    const Statement &s = statements[statement];
    int best           = relations.best[statement];
    if (s.skipped || best < 0) return 0;
    Figure own   = relations.item_scale[statement][scale_index(s.ray, ScaleKind::All)];
    Figure other = relations.item_scale[statement][best];
    // With 0.30 for its own ray, a statement at 0.45 elsewhere is reported and one at 0.35 is not.
    if (!own.known || other.value - own.value < misplaced_margin) return 0;
    return best / scale_kinds + 1;
}

// Covariances from the integer sums, and from them every figure of a scale. Each
// covariance is kept as its numerator n * sum(xy) - sum(x) * sum(y), an exact
// integer, so that no figure loses digits to the subtraction of two large sums; they
// all share the denominator n(n - 1), which cancels in every ratio.
#include "receiver/analysis_statistics.h"

#include "receiver/analysis_omega.h"

// Boost.Math reports every failure through errno and a NaN, never by throwing: these
// are the policies of every function it calls, its own inner ones included.
#define BOOST_MATH_DOMAIN_ERROR_POLICY errno_on_error
#define BOOST_MATH_POLE_ERROR_POLICY errno_on_error
#define BOOST_MATH_OVERFLOW_ERROR_POLICY errno_on_error
#define BOOST_MATH_EVALUATION_ERROR_POLICY errno_on_error
#define BOOST_MATH_ROUNDING_ERROR_POLICY errno_on_error
#define BOOST_MATH_INDETERMINATE_RESULT_ERROR_POLICY errno_on_error
#include <boost/math/distributions/fisher_f.hpp>

#include <cmath>

namespace {

constexpr Figure unknown = unknown_figure;

// The quantile `p` of the F distribution with `d1` and `d2` degrees of freedom.
double f_quantile(double d1, double d2, double p) {
    boost::math::fisher_f_distribution<double> f(d1, d2);
    return boost::math::quantile(f, p);
}

// Numerators of the covariances of a scale, and what the figures take from them.
struct Covariances {
    int k;
    double c[max_scale_size][max_scale_size];
    double row[max_scale_size]; // sum of a row
    double trace, total;        // sums of the diagonal and of every cell
};

void covariances(const Scale &scale, const ScaleSums &sums, Covariances &v) {
    long long n = sums.sheets;
    v.k         = scale.size;
    v.trace = v.total = 0;
    for (int i = 0; i < v.k; i++)
        for (int j = i; j < v.k; j++)
            v.c[i][j] = v.c[j][i] =
                static_cast<double>(n * sums.product[i][j] - sums.sum[i] * sums.sum[j]);
    for (int i = 0; i < v.k; i++) {
        v.row[i] = 0;
        for (int j = 0; j < v.k; j++)
            v.row[i] += v.c[i][j];
        v.trace += v.c[i][i];
        v.total += v.row[i];
    }
}

// From the mean correlation between two items; unknown when an item is constant.
Figure standard_alpha(const Covariances &v) {
    if (v.k < 2) return unknown;
    double sum = 0;
    for (int i = 0; i < v.k; i++) {
        if (v.c[i][i] <= 0) return unknown;
        for (int j = i + 1; j < v.k; j++)
            sum += v.c[i][j] / std::sqrt(v.c[i][i] * v.c[j][j]);
    }
    double mean_r = sum / (v.k * (v.k - 1) / 2.0);
    return figure_of(v.k * mean_r / (1 + (v.k - 1) * mean_r));
}

void item_figures(const Covariances &v, long long n, int i, ItemStatistics &item) {
    double own         = v.c[i][i];
    double rest        = v.total - 2 * v.row[i] + own; // the other items' sum
    item.rest_r        = correlation_of(v.row[i] - own, own, rest);
    item.alpha_without = cronbach_alpha(v.k - 1, v.trace - own, rest);
    fisher_interval(item.rest_r, n, item.rest_low, item.rest_high);
}

Figure percent(long long count, long long of) {
    return of > 0 ? figure_of(100.0 * count / of) : unknown;
}

} // namespace

Figure figure_of(double value) { return std::isfinite(value) ? Figure{true, value} : unknown; }

Figure cronbach_alpha(int k, double trace, double total) {
    if (k < 2 || total <= 0) return unknown;
    return figure_of(k / (k - 1.0) * (1 - trace / total));
}

Figure correlation_of(double xy, double xx, double yy) {
    return xx > 0 && yy > 0 ? figure_of(xy / std::sqrt(xx * yy)) : unknown;
}

void fisher_interval(Figure r, long long n, Figure &low, Figure &high) {
    low = high = unknown;
    if (!r.known || n < 4 || std::fabs(r.value) >= 1) return;
    // The normal distribution's 0.975 quantile.
    double z = std::atanh(r.value), half = 1.959963984540054 / std::sqrt(n - 3.0);
    low  = figure_of(std::tanh(z - half));
    high = figure_of(std::tanh(z + half));
}

void compute_scale_statistics(const Scale &scale, const ScaleSums &sums, ScaleStatistics &out) {
    long long n   = sums.sheets;
    int k         = scale.size;
    out           = {};
    out.sheets    = n;
    out.size      = k;
    long long all = 0, ones = 0, sevens = 0;
    for (int i = 0; i < k; i++) {
        ItemStatistics &item = out.item[i];
        item = {unknown, unknown, unknown, unknown, unknown, unknown, unknown, unknown};
        if (n >= 1) item.mean = figure_of(static_cast<double>(sums.sum[i]) / n);
        item.ones   = percent(sums.ones[i], n);
        item.sevens = percent(sums.sevens[i], n);
        all += sums.sum[i];
        ones += sums.ones[i];
        sevens += sums.sevens[i];
    }
    out.ones   = percent(ones, n * k);
    out.sevens = percent(sevens, n * k);
    if (n >= 1) out.mean = figure_of(static_cast<double>(all) / n);
    if (n < 2) return;

    Covariances v;
    covariances(scale, sums, v);
    double denominator = static_cast<double>(n) * (n - 1);
    out.deviation      = figure_of(std::sqrt(v.total / denominator));
    for (int i = 0; i < k; i++)
        out.item[i].deviation = figure_of(std::sqrt(v.c[i][i] / denominator));
    if (n < least_sheets) return;

    out.alpha       = cronbach_alpha(k, v.trace, v.total);
    out.omega_total = omega_total(v.k, v.c);
    if (scale.kind == ScaleKind::All) out.omega_general = omega_hierarchical(v.k, v.c);
    out.standard_alpha = standard_alpha(v);
    for (int i = 0; i < k; i++)
        item_figures(v, n, i, out.item[i]);
    if (!out.alpha.known) return;
    // Feldt: (1 - alpha) / (1 - alpha of the population) follows F(n - 1, (n - 1)(k - 1)).
    double d1 = static_cast<double>(n - 1), d2 = d1 * (k - 1);
    out.low  = figure_of(1 - (1 - out.alpha.value) * f_quantile(d1, d2, 0.975));
    out.high = figure_of(1 - (1 - out.alpha.value) * f_quantile(d1, d2, 0.025));
}

Figure stability_correlation(const StabilitySums &s) {
    if (s.sheets < least_sheets) return unknown;
    return correlation_of(static_cast<double>(s.sheets * s.xy - s.x * s.y),
                          static_cast<double>(s.sheets * s.xx - s.x * s.x),
                          static_cast<double>(s.sheets * s.yy - s.y * s.y));
}

void compute_results(const Analysis &analysis, AnalysisResults &results) {
    for (int s = 0; s < scale_count; s++) {
        for (int time = 0; time < pass_count; time++)
            compute_scale_statistics(analysis.scales[s], analysis.sums[s][time],
                                     results.scale[s][time]);
        results.stability[s] = stability_correlation(analysis.stability[s]);
    }
    for (int time = 0; time < pass_count; time++)
        compute_scale_relations(analysis, analysis.whole[time], results.relations[time]);
}

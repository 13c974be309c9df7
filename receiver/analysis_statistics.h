// The statistics of the item analysis, from the sums of receiver/analysis.h: the
// textbook definitions that R's psych::alpha reports (raw_alpha, std.alpha, r.drop,
// the alpha of a scale without an item, Feldt's interval).
#pragma once

#include "receiver/analysis.h"
#include "receiver/analysis_figure.h"
#include "receiver/analysis_scales.h"

struct ItemStatistics {
    Figure mean;                // of the item's value
    Figure deviation;           // sample standard deviation, n - 1
    Figure rest_r;              // correlation with the sum of the scale's other items
    Figure rest_low, rest_high; // its 95% interval through Fisher's z
    Figure alpha_without;       // the scale's alpha without the item
    Figure ones, sevens;        // share of the answers 1 and 7 as given, 0 to 100
};

struct ScaleStatistics {
    long long sheets;       // n
    int size;               // k
    Figure mean, deviation; // of the scale's sum
    Figure alpha;           // Cronbach's alpha from the covariances
    Figure standard_alpha;  // from the mean correlation between items
    Figure low, high;       // Feldt's 95% interval for alpha
    Figure omega_total;     // McDonald's, from a one-factor minres fit
    Figure omega_general;   // omega hierarchical, of the total scales only
    Figure ones, sevens;    // over every item
    ItemStatistics item[max_scale_size];
};

// The fewest sheets that a correlation or an alpha is computed from.
inline constexpr long long least_sheets = 3;

// Cronbach's alpha of k items whose variances sum to `trace` and whose sum varies by
// `total` (both the same multiple of the variances); unknown for fewer than 2 items or
// a constant sum.
Figure cronbach_alpha(int k, double trace, double total);

// Pearson's r from the covariance `xy` of two variables that vary by `xx` and `yy`
// (all the same multiple); unknown when either is constant.
Figure correlation_of(double xy, double xx, double yy);

// The ends of the 95% interval of a correlation `r` over `n` sheets, through Fisher's
// z; unknown below 4 sheets or at r = 1 or -1.
void fisher_interval(Figure r, long long n, Figure &low, Figure &high);

// The statistics of `scale` from its sums in one time.
void compute_scale_statistics(const Scale &scale, const ScaleSums &sums, ScaleStatistics &out);

// Pearson's correlation of a scale's sums now and in the past.
Figure stability_correlation(const StabilitySums &sums);

// Every figure of an analysis, for the CSV and the report.
struct AnalysisResults {
    ScaleStatistics scale[scale_count][pass_count];
    Figure stability[scale_count]; // now against the past
    ScaleRelations relations[pass_count];
};

// Computes `results` from the sums in `analysis`.
void compute_results(const Analysis &analysis, AnalysisResults &results);

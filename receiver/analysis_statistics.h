// The statistics of the item analysis, from the sums of receiver/analysis.h: the
// textbook definitions that R's psych::alpha reports (raw_alpha, std.alpha, r.drop,
// the alpha of a scale without an item, Feldt's interval).
#pragma once

#include "receiver/analysis.h"

// A figure that may not exist: too few sheets, or a constant item or scale.
struct Figure {
    bool known;
    double value; // finite whenever `known`
};

struct ItemStatistics {
    Figure mean;          // of the item's value
    Figure deviation;     // sample standard deviation, n - 1
    Figure rest_r;        // correlation with the sum of the scale's other items
    Figure alpha_without; // the scale's alpha without the item
    Figure ones, sevens;  // share of the answers 1 and 7 as given, 0 to 100
};

struct ScaleStatistics {
    long long sheets;       // n
    int size;               // k
    Figure mean, deviation; // of the scale's sum
    Figure alpha;           // Cronbach's alpha from the covariances
    Figure standard_alpha;  // from the mean correlation between items
    Figure low, high;       // Feldt's 95% interval for alpha
    Figure ones, sevens;    // over every item
    ItemStatistics item[max_scale_size];
};

// The fewest sheets that a correlation or an alpha is computed from.
inline constexpr long long least_sheets = 3;

// The statistics of `scale` from its sums in one time.
void compute_scale_statistics(const Scale &scale, const ScaleSums &sums, ScaleStatistics &out);

// Pearson's correlation of a scale's sums now and in the past.
Figure stability_correlation(const StabilitySums &sums);

// Every figure of an analysis, for the CSV and the report.
struct AnalysisResults {
    ScaleStatistics scale[scale_count][time_count];
    Figure stability[scale_count]; // now against the past
};

// Computes `results` from the sums in `analysis`.
void compute_results(const Analysis &analysis, AnalysisResults &results);

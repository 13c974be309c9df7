// The item analysis of the question bank: each ray's statements grouped into scales,
// and the sums that one pass over the answer sheets gathers for every scale and time.
// No sheet is kept: what the statistics need is the counts, the sums and the sums of
// cross-products.
#pragma once

#include "model/bank.h"
#include "model/sheet.h"

// The four scales of a ray, in the order of the CSV and the report.
enum class ScaleKind { General, TypeA, TypeB, All };
inline constexpr int scale_kinds    = 4;
inline constexpr int scale_count    = ray_count * scale_kinds; // r1, r1a, r1b, r1t, r2, ...
inline constexpr int time_count     = 2;  // now ("act") and the past ("ant"), as a Pass
inline constexpr int max_scale_size = 24; // the largest ray has 22 statements

// The scored statements of one ray that carry one mark (all of them, for `All`).
struct Scale {
    int ray; // 1..7
    ScaleKind kind;
    int size;                      // statements in the scale, k
    int statement[max_scale_size]; // 0-based statement numbers, in the bank's order
    char name[4];                  // "r3", "r3a", "r3b", "r3t"
};

// One scale in one time, over the sheets that rated every statement of it then. An
// item's value is its rating, or 8 minus it for a reversed statement; the sums are
// integers, so that the covariances made of them are exact.
struct ScaleSums {
    long long sheets;                                  // n
    long long sum[max_scale_size];                     // of each item's value
    long long product[max_scale_size][max_scale_size]; // of i's by j's, for i <= j
    long long ones[max_scale_size];                    // answers 1 and 7, as given
    long long sevens[max_scale_size];
};

// Every statement in one time, over the sheets that rated all of them then: what the
// correlations of a statement with each scale and of the scales with each other come
// from, all over the same sheets.
struct TimeSums {
    long long sheets;
    long long sum[statement_count];                      // of each statement's value
    long long product[statement_count][statement_count]; // of i's by j's, for i <= j
};

// A scale's sums now (x) against the past (y), over the sheets complete in both.
struct StabilitySums {
    long long sheets;
    long long x, y, xx, yy, xy;
};

struct Analysis {
    Scale scales[scale_count];
    ScaleSums sums[scale_count][time_count];
    StabilitySums stability[scale_count];
    TimeSums whole[time_count];
    // How often each statement got each answer 0..7 (0: unanswered), now and past.
    long long answers[statement_count][time_count][rating_count + 1];
    long long sheets;   // sheets read
    long long complete; // of them, with every item of the test answered
};

// Empties `analysis` and groups the bank's statements into its scales: skipped
// statements belong to none.
void start_analysis(Analysis &analysis);

// Adds the answer sheet as it stands to `analysis`.
void add_sheet_to_analysis(Analysis &analysis);

// The value of `rating` (1..7) of statement `statement` in a scale's sums.
int scored_value(int statement, int rating);

// The Spanish name of a scale's kind: "general", "tipo A", "tipo B", "total".
const char *scale_kind_name(ScaleKind kind);

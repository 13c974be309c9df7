// Ray scoring: turns the answer sheet into ray tallies, chart percentages, the
// aspiration that a ranking leaves over and the counts of each answer value. Pure
// computation: it reads the sheet and the question bank and changes neither.
#pragma once

#include "model/bank.h"
#include "model/sheet.h"

// Points of one ray, split the way the charts read them.
struct RayTally {
    int type_a_points;  // statements of type A
    int type_b_points;  // statements of type B
    int general_points; // statements that count for the ray in general
    int all_points;     // every scored statement; after the fold, slot 1 and 2 hold the lines
};

// Tallies indexed by ray 1..7; slot 0 stays zero. The maximum is what the answered
// past ratings allow, and it is the divisor of every view.
struct RayScores {
    RayTally current[ray_count + 1];
    RayTally past[ray_count + 1];
    RayTally maximum[ray_count + 1];
};

// Slots of `all_points` that hold the two ray lines once `add_line_tallies` has run.
inline constexpr int hard_line_slot = 1; // rays 1, 3, 5 and 7
inline constexpr int soft_line_slot = 2; // rays 2, 4 and 6
inline constexpr int ray_line_count = 2; // the lines' rows, in the order of their slots

enum class ChartFamily { Rays, RayTypes, RayLines };
enum class ChartView { Current, Past, Combined, Compared, Difference };
inline constexpr int chart_family_count = 3;
inline constexpr int chart_view_count   = 5;

// What one chart row divides: the value may be negative in the difference view.
struct ChartValue {
    int value;
    int divisor;
};

// The rows of a chart family: row numbers 1..`rows` (rays, or the hard and the soft
// line), each with `types` rows (type A and B, or one), the row of type t reading the
// tally field `fields[t]`.
struct ChartFamilyRows {
    int rows;
    int types;
    int RayTally::*fields[2];
};

// Indexed by ChartFamily.
extern const ChartFamilyRows chart_family_rows[chart_family_count];

// How often each answer value (0 unanswered, 1..7) was given, per ray slot (1..7;
// slot 0 counts every statement) and per pass.
struct ResponsePattern {
    int counts[rating_count + 1][ray_count + 1][pass_count];
};

// The current, past and maximum tallies of the ratings. Skipped statements add
// nothing; only an answered past rating raises the maximum.
RayScores score_ratings(const AnswerSheet &sheet, const Statement (&bank)[statement_count]);

// Folds rays 3, 5, 7 into slot 1 and rays 4, 6 into slot 2 of `all_points`, in all
// three tables. Runs once per report, before the first ray-lines row.
void add_line_tallies(RayScores &scores);

// The value and divisor of a row of `view` from one field's current, past and
// maximum numbers. `pass` matters only in the compared view.
ChartValue chart_value(ChartView view, int pass, int current, int past, int maximum);

// The value and divisor of the row `row`, type `type` of `family` in `view`, from the
// tallies in `scores`; a ray-lines row needs the fold of `add_line_tallies` first.
ChartValue chart_row_value(const RayScores &scores, ChartFamily family, ChartView view, int pass,
                           int row, int type);

// The row's percentage, 0 for a divisor of 0: the quotient in single precision,
// times 100 in double precision, kept as a float. Not capped at 100.
float chart_percent(int value, int divisor);

// The aspiration that the 13 picks of `pass` leave over; 0 when a place is empty or
// one aspiration stands at two places, where no single one is left over.
int implied_last_aspiration(const AnswerSheet &sheet, int pass);

// Counts the raw ratings of both passes, skipped statements included.
ResponsePattern count_response_patterns(const AnswerSheet &sheet,
                                        const Statement (&bank)[statement_count]);

// A count's share of the 141 statements in percent: the quotient in single
// precision, times 100 in double precision.
double pattern_percent(int count);

// Ray scoring: statement points, the tallies and maxima per ray and type, the line
// fold, the chart percentages, the implied last aspiration and the response
// patterns. The float arithmetic is kept exactly so that figures and bars agree.
#include "report/scoring.h"

#include <cassert>

// ORDER ChartFamily: the rows of `chart_families` (report/charts.cpp) follow the same order.
// clang-format off
constexpr ChartFamilyRows chart_family_rows[chart_family_count] = {
    //               rows       types  fields
    /* rays      */ {ray_count, 1,     {&RayTally::general_points, nullptr}},
    /* ray types */ {ray_count, 2,     {&RayTally::type_a_points,  &RayTally::type_b_points}},
    /* ray lines */ {ray_line_count, 1, {&RayTally::all_points,    nullptr}},
};
// clang-format on
static_assert(chart_family_rows[chart_family_count - 1].rows, "a family is missing");

namespace {

// Points of a rating: 6 for "Definitivamente Verdadero" down to 0, mirrored for a
// reversed statement. `rating` is 1..7.
int statement_points(const Statement &statement, int rating) {
    if (statement.reversed) rating = 8 - rating;
    return 7 - rating;
}

// Adds `points` to every field of `tally` that the statement's flags select.
void add_points(RayTally &tally, int flags, int points) {
    if (flags & TYPE_A) tally.type_a_points += points;
    if (flags & TYPE_B) tally.type_b_points += points;
    if (flags & GENERAL) tally.general_points += points;
    tally.all_points += points;
}

// Folds the hard line into slot 1 and the soft line into slot 2 of one table.
void fold_lines(RayTally (&table)[ray_count + 1]) {
    table[hard_line_slot].all_points +=
        table[3].all_points + table[5].all_points + table[7].all_points;
    table[soft_line_slot].all_points += table[4].all_points + table[6].all_points;
}

// How a row of each view is made from a field's current (C), past (P) and maximum (M)
// numbers: value = C * current + P * past, divisor = M * maximum. Only the compared
// view gives its two rows different values.
struct ValueWeights {
    int current;
    int past;
    int maximum;
};

// ORDER ChartView, as `chart_views` (report/charts.cpp).
// clang-format off
constexpr ValueWeights view_weights[][pass_count] = {
    //              row of the current pass   row of the past pass
    /* current    */ {{1,  0, 1},             {1,  0, 1}},
    /* past       */ {{0,  1, 1},             {0,  1, 1}},
    /* combined   */ {{1,  1, 2},             {1,  1, 2}},
    /* compared   */ {{1,  0, 1},             {0,  1, 1}},
    /* difference */ {{1, -1, 1},             {1, -1, 1}},
};
// clang-format on
static_assert(sizeof view_weights / sizeof view_weights[0] == chart_view_count);

} // namespace

RayScores score_ratings(const AnswerSheet &sheet, const Statement (&bank)[statement_count]) {
    RayScores scores = {};
    for (int i = 0; i < statement_count; i++) {
        const Statement &statement = bank[i];
        if (statement.skipped) continue;
        const AnswerPair &rating = sheet.ratings[i];
        if (rating.current >= 1)
            add_points(scores.current[statement.ray], statement.flags,
                       statement_points(statement, rating.current));
        if (rating.past >= 1) {
            add_points(scores.past[statement.ray], statement.flags,
                       statement_points(statement, rating.past));
            // Only the past rating opens room in the maximum, so that the past and
            // the current charts of a field share one divisor.
            add_points(scores.maximum[statement.ray], statement.flags, 6);
        }
    }
    return scores;
}

void add_line_tallies(RayScores &scores) {
    fold_lines(scores.current);
    fold_lines(scores.past);
    fold_lines(scores.maximum);
}

ChartValue chart_value(ChartView view, int pass, int current, int past, int maximum) {
    const ValueWeights &w = view_weights[static_cast<int>(view)][pass];
    return {current * w.current + past * w.past, maximum * w.maximum};
}

ChartValue chart_row_value(const RayScores &scores, ChartFamily family, ChartView view, int pass,
                           int row, int type) {
    int RayTally::*field = chart_family_rows[static_cast<int>(family)].fields[type];
    return chart_value(view, pass, scores.current[row].*field, scores.past[row].*field,
                       scores.maximum[row].*field);
}

float chart_percent(int value, int divisor) {
    if (divisor == 0) return 0.0f;
    float quotient = static_cast<float>(value) / static_cast<float>(divisor);
    return static_cast<float>(static_cast<double>(quotient) * 100.0);
}

int implied_last_aspiration(const AnswerSheet &sheet, int pass) {
    // A sum of the picks cannot tell 13 distinct numbers from a repeated one (a file
    // written by hand, or before rankings were kept free of repeats): each is marked.
    bool picked[aspiration_count + 1] = {};
    for (const AnswerPair &pick : sheet.aspiration_picks) {
        int number = pass_answer(pick, pass);
        if (number < 1 || number > aspiration_count || picked[number]) return 0;
        picked[number] = true;
    }
    int left = 1;
    while (picked[left])
        left++;
    assert(left <= aspiration_count);
    return left;
}

ResponsePattern count_response_patterns(const AnswerSheet &sheet,
                                        const Statement (&bank)[statement_count]) {
    ResponsePattern pattern = {};
    for (int pass = 0; pass < pass_count; pass++) {
        for (int i = 0; i < statement_count; i++) {
            int value = pass_answer(sheet.ratings[i], pass);
            // The sheet never holds anything else; a stray value is left uncounted
            // rather than written outside the table in a build without assertions.
            assert(value >= 0 && value <= rating_count);
            if (value < 0 || value > rating_count) continue;
            pattern.counts[value][bank[i].ray][pass]++;
            pattern.counts[value][0][pass]++;
        }
    }
    return pattern;
}

double pattern_percent(int count) {
    float quotient = static_cast<float>(count) / static_cast<float>(statement_count);
    return static_cast<double>(quotient) * 100.0;
}

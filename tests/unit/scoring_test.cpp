// Tests of ray scoring: tallies and maxima of whole and partial answer sheets, the
// line fold, the values and float arithmetic of the chart views, the implied last
// aspiration and the response patterns.
#include "report/scoring.h"
#include "support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// Found by argument lookup, so they live beside RayTally in the global namespace.
static bool operator==(const RayTally &a, const RayTally &b) {
    // Compares the four totals field by field, so EXPECT_EQ can check a whole tally in one line. A
    // field added to RayTally has to be added here too, or tests would pass with it wrong.
    return a.type_a_points == b.type_a_points && a.type_b_points == b.type_b_points &&
           a.general_points == b.general_points && a.all_points == b.all_points;
}

// GoogleTest prints a failed tally through this, as in 42/42/54/126, the same order as the columns
// of the expected tables.
static std::ostream &operator<<(std::ostream &out, const RayTally &t) {
    return out << t.type_a_points << "/" << t.type_b_points << "/" << t.general_points << "/"
               << t.all_points;
}

namespace {

// Overwrites each rating of the shared answer sheet, so single answers that differ must be set
// after this call. A rating of 0 stands for no answer.
void rate_all(int current, int past) {
    for (AnswerPair &rating : answer_sheet.ratings)
        rating = {current, past};
}

// Rounds as the printed rows do, which can hide a difference the bars show: 117.99999 comes out as
// 118.00. Exact values need a direct comparison instead.
std::string two_decimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The printed percentage of a row of `view` for one field of one slot.
std::string row_percent(const RayScores &s, int RayTally::*field, int slot, ChartView view,
                        int pass = CURRENT_PASS) {
    // The member pointer picks the same field from all three tallies, so value and divisor always
    // belong together. `slot` is a ray number, or a line slot once add_line_tallies has run.
    ChartValue v = chart_value(view, pass, s.current[slot].*field, s.past[slot].*field,
                               s.maximum[slot].*field);
    return two_decimals(chart_percent(v.value, v.divisor));
}

using ScoringTest = FreshState;

// A statement can count in a type and in general but enters all_points once. Ray 1 shows it: 42 +
// 42 + 54 is 138, while all_points is 126.
TEST_F(ScoringTest, MaximaOfAFullSheetAndTheLineFold) {
    // type A / type B / general / all, rays 1 to 7
    const RayTally expected[ray_count + 1] = {
        {0,  0,  0,  0  },
        {42, 42, 54, 126},
        {42, 30, 36, 108},
        {42, 42, 42, 126},
        {42, 42, 42, 126},
        {42, 42, 36, 114},
        {42, 36, 42, 114},
        {48, 42, 30, 120},
    };
    // An ordinary statement scores 7 minus its rating, so 4 gives 3 points and 2 gives 5.
    // Different ratings for the two passes make a mix-up between them visible.
    rate_all(4, 2);
    // The maximum grows by 6 for each scored statement that has a past answer. Ray 1 has 21 of
    // them, hence 126.
    RayScores s = score_ratings(answer_sheet, statements);
    for (int ray = 0; ray <= ray_count; ray++)
        EXPECT_EQ(s.maximum[ray], expected[ray]) << "ray " << ray;
    // 3 points per current rating either way; 5 per past rating, but 1 for the
    // reversed 109 (ray 7, general).
    EXPECT_EQ(s.current[1], (RayTally{21, 21, 27, 63}));
    // Ray 7 has five general statements. Their current ratings of 4 give 5 * 3 = 15, since a
    // reversed 4 is also 3. The past gives 4 * 5 + 1 = 21.
    EXPECT_EQ(s.current[7], (RayTally{24, 21, 15, 60}));
    EXPECT_EQ(s.past[7], (RayTally{40, 35, 21, 96}));

    // The fold writes over all_points of rays 1 and 2, so their own totals have to be read before
    // this call.
    add_line_tallies(s);
    // The hard line adds the odd rays: 126 + 126 + 114 + 120 = 486.
    EXPECT_EQ(s.maximum[hard_line_slot].all_points, 486);
    // The soft line adds the even rays: 108 + 126 + 114 = 348.
    EXPECT_EQ(s.maximum[soft_line_slot].all_points, 348);
    EXPECT_EQ(s.current[hard_line_slot].all_points, 243);
    // Each past rating of 2 earns 5 of 6 points and the reversed statement is not in an even ray,
    // so this is 348 * 5 / 6 = 290.
    EXPECT_EQ(s.past[soft_line_slot].all_points, 290);
    // Only all_points of slots 1 and 2 move.
    EXPECT_EQ(s.maximum[1], (RayTally{42, 42, 54, 486}));
    EXPECT_EQ(s.maximum[2], (RayTally{42, 30, 36, 348}));
    for (int ray = 3; ray <= ray_count; ray++)
        EXPECT_EQ(s.maximum[ray], expected[ray]) << "ray " << ray;
}

// A sheet rated `rating` throughout, and the printed percentages it gives.
struct UniformCase {
    // Given to both passes, which is why one expected figure serves several views and the
    // difference is zero.
    int rating;
    const char *rays[ray_count]; // general_points, rays 1..7
    const char *types;           // every type A and B row
    const char *hard_line;
    const char *soft_line;
};

// clang-format off
const UniformCase uniform_cases[] = {
    // rating  rays 1..7                                                             types     hard     soft
    {4, {"50.00", "50.00", "50.00", "50.00", "50.00", "50.00", "50.00"},  "50.00",  "50.00", "50.00"},
    // 109 (ray 7, general, reversed) scores 0 of 6: 24/30 and 480/486.
    {1, {"100.00", "100.00", "100.00", "100.00", "100.00", "100.00", "80.00"}, "100.00", "98.77", "100.00"},
    // Only 109 scores: 6/30 and 6/486.
    {7, {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "20.00"},        "0.00",   "1.23",  "0.00"},
};
// clang-format on

TEST_F(ScoringTest, UniformSheetsGiveTheSamePercentInEveryViewAndNoDifference) {
    // Combined adds both passes and doubles the maximum, so equal passes leave the percentage
    // alone: 48/60 is the same 80.00 as 24/30. Compared is checked apart because it depends on the
    // pass.
    const ChartView same_views[] = {ChartView::Current, ChartView::Past, ChartView::Combined};
    for (const UniformCase &c : uniform_cases) {
        SCOPED_TRACE(testing::Message() << "rating " << c.rating);
        rate_all(c.rating, c.rating);
        RayScores s = score_ratings(answer_sheet, statements);
        for (int ray = 1; ray <= ray_count; ray++) {
            for (ChartView view : same_views) {
                EXPECT_EQ(row_percent(s, &RayTally::general_points, ray, view), c.rays[ray - 1])
                    << "ray " << ray;
                // One figure covers every type row because the reversed statement 109 counts in
                // general only.
                EXPECT_EQ(row_percent(s, &RayTally::type_a_points, ray, view), c.types);
                EXPECT_EQ(row_percent(s, &RayTally::type_b_points, ray, view), c.types);
            }
            // Compared shows one pass at a time, so each must give the figure of the uniform sheet
            // by itself.
            for (int pass = 0; pass < pass_count; pass++)
                EXPECT_EQ(row_percent(s, &RayTally::general_points, ray, ChartView::Compared, pass),
                          c.rays[ray - 1]);
            EXPECT_EQ(row_percent(s, &RayTally::general_points, ray, ChartView::Difference),
                      "0.00");
            EXPECT_EQ(row_percent(s, &RayTally::type_b_points, ray, ChartView::Difference), "0.00");
        }
        // The line rows exist only after this call. From here on, all_points of slots 1 and 2 are
        // line totals.
        add_line_tallies(s);
        for (ChartView view : same_views) {
            EXPECT_EQ(row_percent(s, &RayTally::all_points, hard_line_slot, view), c.hard_line);
            EXPECT_EQ(row_percent(s, &RayTally::all_points, soft_line_slot, view), c.soft_line);
        }
        EXPECT_EQ(row_percent(s, &RayTally::all_points, hard_line_slot, ChartView::Difference),
                  "0.00");
    }
}

// One statement answered alone, and the tallies of its ray.
struct SingleCase {
    const char *name;
    // Counted from 1, while the ratings and statements arrays are indexed from 0, hence the
    // `number - 1` below.
    int number; // statement 1..141
    // 0 is no answer. Only a past answer raises the maximum, so a current one alone scores points
    // against a maximum of 0.
    int current, past;
    RayTally current_tally, past_tally, maximum_tally;
};

// clang-format off
const SingleCase single_cases[] = {
    // name                          no.  now past  current         past            maximum
    {"ReversedScoresTheOtherWay",    109, 1,  7,    {0, 0, 0, 0},   {0, 0, 6, 6},   {0, 0, 6, 6}},
    {"ReversedMiddleIsThree",        109, 4,  3,    {0, 0, 3, 3},   {0, 0, 2, 2},   {0, 0, 6, 6}},
    {"SkippedGeneral",               97,  1,  1,    {0, 0, 0, 0},   {0, 0, 0, 0},   {0, 0, 0, 0}},
    {"SkippedTypeAAndGeneral",       98,  1,  7,    {0, 0, 0, 0},   {0, 0, 0, 0},   {0, 0, 0, 0}},
    {"CurrentOnlyLeavesTheMaximum",  1,   1,  0,    {6, 0, 0, 6},   {0, 0, 0, 0},   {0, 0, 0, 0}},
    {"PastOnlyRaisesTheMaximum",     2,   0,  2,    {0, 0, 0, 0},   {0, 5, 5, 5},   {0, 6, 6, 6}},
    {"TypeBAndGeneral",              32,  3,  6,    {0, 4, 4, 4},   {0, 1, 1, 1},   {0, 6, 6, 6}},
    {"GeneralOnly",                  7,   2,  7,    {0, 0, 5, 5},   {0, 0, 0, 0},   {0, 0, 6, 6}},
};
// clang-format on

TEST_F(ScoringTest, OneStatementAtATime) {
    for (const SingleCase &c : single_cases) {
        SCOPED_TRACE(c.name);
        // Each case must start from a blank sheet, or the answer of the case before would still
        // score.
        clear_answer_sheet();
        answer_sheet.ratings[c.number - 1] = {c.current, c.past};
        RayScores s                        = score_ratings(answer_sheet, statements);
        // The ray comes from the statement table, so the cases need not repeat it.
        int ray                            = statements[c.number - 1].ray;
        EXPECT_EQ(s.current[ray], c.current_tally);
        EXPECT_EQ(s.past[ray], c.past_tally);
        EXPECT_EQ(s.maximum[ray], c.maximum_tally);
        // Starts at slot 0 so that points filed under no ray are caught as well.
        for (int other = 0; other <= ray_count; other++) {
            if (other == ray) continue;
            EXPECT_EQ(s.current[other].all_points + s.past[other].all_points +
                          s.maximum[other].all_points,
                      0)
                << "ray " << other;
        }
    }
}

TEST_F(ScoringTest, CurrentAnswersWithoutPastOnesExceedOrVanish) {
    // No past answer at all: every divisor is 0, so every percentage is 0.
    rate_all(1, 0);
    // Each scored current rating of 1 earns 6 points, yet without past answers the maxima stay 0.
    // The percentage must then be 0 and not a division by zero.
    RayScores s = score_ratings(answer_sheet, statements);
    add_line_tallies(s);
    for (int ray = 1; ray <= ray_count; ray++)
        for (int v = 0; v < chart_view_count; v++)
            EXPECT_EQ(row_percent(s, &RayTally::type_a_points, ray, static_cast<ChartView>(v)),
                      "0.00");
    EXPECT_EQ(row_percent(s, &RayTally::all_points, hard_line_slot, ChartView::Current), "0.00");

    // One past answer in ray 3 type A: all seven current answers count against 6.
    answer_sheet.ratings[0].past = 7;
    // RayScores is a result computed from the sheet at the time of the call, so a changed answer
    // needs a new scoring.
    s                            = score_ratings(answer_sheet, statements);
    // Seven current answers of 6 points make 42, and the single past answer gives a maximum of 6:
    // 42/6 is 700 percent. Values above 100 are not cut off.
    EXPECT_EQ(row_percent(s, &RayTally::type_a_points, 3, ChartView::Current), "700.00");
    EXPECT_EQ(row_percent(s, &RayTally::type_a_points, 3, ChartView::Past), "0.00");
    EXPECT_EQ(row_percent(s, &RayTally::type_a_points, 3, ChartView::Difference), "700.00");
    // Type B of ray 3 still has no past answer, so its divisor remains 0.
    EXPECT_EQ(row_percent(s, &RayTally::type_b_points, 3, ChartView::Current), "0.00");
}

TEST(ChartValue, EachViewTakesItsNumbers) {
    struct Case {
        ChartView view;
        // The pass matters to Compared alone. Current with PAST_PASS still takes 30, and
        // Difference stays current minus past: 12 - 30 = -18.
        int pass, current, past, maximum;
        int value, divisor;
    };
    // clang-format off
    const Case cases[] = {
        // view                   pass          C   P   M     value  divisor
        {ChartView::Current,    CURRENT_PASS, 30, 12, 42,   30,    42},
        {ChartView::Past,       CURRENT_PASS, 30, 12, 42,   12,    42},
        {ChartView::Combined,   CURRENT_PASS, 30, 12, 42,   42,    84},
        {ChartView::Combined,   PAST_PASS,    42, 42, 42,   84,    84},
        {ChartView::Compared,   PAST_PASS,    30, 12, 42,   12,    42},
        {ChartView::Compared,   CURRENT_PASS, 30, 12, 42,   30,    42},
        {ChartView::Difference, CURRENT_PASS, 30, 12, 42,   18,    42},
        {ChartView::Difference, PAST_PASS,    12, 30, 42,   -18,   42},
        {ChartView::Current,    PAST_PASS,    30, 12, 42,   30,    42},
    };
    // clang-format on
    for (const Case &c : cases) {
        ChartValue v = chart_value(c.view, c.pass, c.current, c.past, c.maximum);
        // The view is printed as its number to tell a failing row of the table.
        EXPECT_EQ(v.value, c.value) << static_cast<int>(c.view) << " pass " << c.pass;
        EXPECT_EQ(v.divisor, c.divisor) << static_cast<int>(c.view) << " pass " << c.pass;
    }
}

TEST(ChartPercent, SinglePrecisionQuotientDoublePrecisionProduct) {
    struct Case {
        int value, divisor;
        // Hexadecimal floats state the exact bits, which a short decimal would leave unclear.
        float expected;
    };
    // The float quotient of 177/150, 159/300 and -159/300 lands just under the exact
    // figure (117.99999, 52.999996, -52.999996), so those bars are one cell shorter.
    const Case cases[] = {
        {0,    0,   0.0f           },
        {17,   0,   0.0f           },
        {21,   42,  50.0f          },
        {84,   84,  100.0f         },
        {-3,   30,  -10.0f         },
        {42,   6,   700.0f         },
        {480,  486, 0x1.8b0fcep+6f }, // 98.765434...
        {177,  150, 0x1.d7fffep+6f },
        {159,  300, 0x1.a7fffep+5f },
        {-159, 300, -0x1.a7fffep+5f},
    };
    // The comparison has to be exact. 117.99999 is the float right next to 118, so
    // EXPECT_FLOAT_EQ, which allows four steps, would accept either.
    for (const Case &c : cases)
        EXPECT_EQ(chart_percent(c.value, c.divisor), c.expected) << c.value << "/" << c.divisor;
    // Conversion to int drops the fraction, so the same result gives 117 here and 118.00 in print
    // below.
    EXPECT_EQ(static_cast<int>(chart_percent(177, 150)), 117);
    EXPECT_EQ(two_decimals(chart_percent(177, 150)), "118.00");
    EXPECT_EQ(two_decimals(chart_percent(480, 486)), "98.77");
}

TEST_F(ScoringTest, ImpliedLastAspiration) {
    struct Case {
        const char *name;
        // Places left out of the braces are 0, meaning no pick.
        int picks[aspiration_places];
        // The numbers 1 to 14 add up to 105, so thirteen different picks leave 105 minus their
        // sum: 105 - 100 = 5. 0 means that none is implied. In RepeatWhoseSumNamesAPick the sum is
        // 94, but the 11 it points to is already picked.
        int expected;
    };
    // clang-format off
    const Case cases[] = {
        {"OneToThirteenLeavesFourteen", {13, 1, 12, 2, 11, 3, 10, 4, 9, 5, 8, 6, 7},      14},
        {"LeavesOutFive",               {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14},     5},
        {"LeavesOutOne",                {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2},     1},
        {"NothingPicked",               {},                                               0},
        {"SumBelowNinetyOne",           {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0},       0},
        {"SumOfNinetyOne",              {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},      14},
        {"AllPlacesOneNumber",          {14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14}, 0},
        {"RepeatedPicksGiveZero",       {14, 14, 13, 13, 12, 12, 11, 3, 3, 3, 3, 2, 2},   0},
        // Sums that name an aspiration, though none is left over for certain.
        {"RepeatWhoseSumNamesAPick",    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 14},      0},
        {"EmptyPlaceWhoseSumNamesAPick",{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0},     0},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int pass = 0; pass < pass_count; pass++) {
            clear_answer_sheet();
            for (int k = 0; k < aspiration_places; k++) {
                // pass_answer gives access to one half of the pair for writing. `1 - pass` reaches
                // the other half, as the passes are 0 and 1. That half holds 1 to 13 and would
                // imply 14.
                pass_answer(answer_sheet.aspiration_picks[k], pass) = c.picks[k];
                // The other pass is full, so it must not leak into this one.
                pass_answer(answer_sheet.aspiration_picks[k], 1 - pass) = k + 1;
            }
            EXPECT_EQ(implied_last_aspiration(answer_sheet, pass), c.expected) << "pass " << pass;
        }
    }
}

// The counts are indexed by rating, then ray, then pass. Ray 0 takes in all statements, and rating
// 0 counts the unanswered ones.
TEST_F(ScoringTest, ResponsePatternsCountRawRatingsOfEveryStatement) {
    rate_all(4, 0);
    answer_sheet.ratings[108] = {1, 7}; // 109, reversed: counted as given
    answer_sheet.ratings[96]  = {2, 2}; // 97, skipped: still counted
    ResponsePattern p         = count_response_patterns(answer_sheet, statements);

    // Rays 1 to 7 add up to the 141 in slot 0. The past ratings are only 0, 7 or 2 here, so those
    // three cells together must cover each ray.
    const int statements_per_ray[ray_count + 1] = {141, 22, 18, 21, 22, 19, 19, 20};
    for (int ray = 0; ray <= ray_count; ray++)
        EXPECT_EQ(p.counts[0][ray][PAST_PASS] + p.counts[7][ray][PAST_PASS] +
                      p.counts[2][ray][PAST_PASS],
                  statements_per_ray[ray])
            << "ray " << ray;
    // All 141 statements less 109 and 97, which were given other ratings above.
    EXPECT_EQ(p.counts[4][0][CURRENT_PASS], 139);
    EXPECT_EQ(p.counts[4][7][CURRENT_PASS], 19);
    EXPECT_EQ(p.counts[1][7][CURRENT_PASS], 1);
    EXPECT_EQ(p.counts[1][0][CURRENT_PASS], 1);
    EXPECT_EQ(p.counts[7][7][PAST_PASS], 1);
    EXPECT_EQ(p.counts[2][1][CURRENT_PASS], 1);
    EXPECT_EQ(p.counts[2][1][PAST_PASS], 1);
    EXPECT_EQ(p.counts[0][0][PAST_PASS], 139);
    EXPECT_EQ(p.counts[0][0][CURRENT_PASS], 0);
    EXPECT_EQ(p.counts[4][0][PAST_PASS], 0);

    // Every current rating 4: slot 0 holds all 141 at value 4.
    rate_all(4, 4);
    p = count_response_patterns(answer_sheet, statements);
    EXPECT_EQ(p.counts[4][0][CURRENT_PASS], 141);
    EXPECT_EQ(two_decimals(pattern_percent(p.counts[4][0][CURRENT_PASS])), "100.00");
    for (int ray = 1; ray <= ray_count; ray++)
        EXPECT_EQ(p.counts[4][ray][PAST_PASS], statements_per_ray[ray]) << "ray " << ray;
}

// Ratings index the counts, so a value beyond 7 must not be counted. The check is per pass: the
// bad current rating loses one count, while the past rating of the same statement still counts.
TEST_F(ScoringTest, ResponsePatternsSkipAValueOutsideTheScale) {
    rate_all(3, 3);
    answer_sheet.ratings[0].current = 9;
    ResponsePattern p               = count_response_patterns(answer_sheet, statements);
    EXPECT_EQ(p.counts[3][0][CURRENT_PASS], 140);
    EXPECT_EQ(p.counts[3][0][PAST_PASS], 141);
}

TEST(PatternPercent, SinglePrecisionShareOfTheStatements) {
    EXPECT_EQ(pattern_percent(141), 100.0);
    EXPECT_EQ(pattern_percent(0), 0.0);
    // 17/141 and 1/141 in single precision, then times 100 in double precision: not
    // the double-precision quotient 12.0567375886... and 0.70921985815...
    EXPECT_EQ(pattern_percent(17), 0x1.81d0cafp+3);
    // The expected value has more bits than a float can hold, so rounding the product to single
    // precision would fail here.
    EXPECT_EQ(pattern_percent(1), 0x1.6b1edccp-1);
    EXPECT_EQ(two_decimals(pattern_percent(17)), "12.06");
    EXPECT_EQ(two_decimals(pattern_percent(1)), "0.71");
}

} // namespace

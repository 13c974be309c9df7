// The search for the first unanswered item of the sheet, in the order the interview
// asks them, and the look for a pick that a ranking already holds.
#include "model/sheet.h"
#include "support.h"

#include "model/bank.h"

#include <cstring>

namespace {

// Gives every answer, rating and pick a value, so that a case can then take out just what it wants
// missing. The picks are `j + 1`, not `j`, because 0 stands for a place not yet filled.
void fill_complete_sheet() {
    for (auto &answer : answer_sheet.demographic)
        std::strcpy(answer, "x");
    for (auto &r : answer_sheet.ratings)
        r = {4, 4};
    for (int j = 0; j < aspiration_places; j++)
        answer_sheet.aspiration_picks[j] = {j + 1, j + 1};
    for (int j = 0; j < trait_places; j++)
        answer_sheet.trait_picks[j] = {j + 1, j + 1};
}

// One gap and where the search must report it. `part` counts from 1 and `item` from 0. `pass` is 0
// for current picks and 1 for past ones; the cases in parts 1 and 2 expect 0, even for a missing
// past rating.
struct GapCase {
    const char *name;
    void (*make_gap)();
    int part, item, pass;
};

const GapCase gap_cases[] = {
    {"an empty answer",                     [] { answer_sheet.demographic[26][0] = '\0'; },    1, 26,  0},
    {"the first of two empty answers",
     [] { answer_sheet.demographic[3][0] = answer_sheet.demographic[9][0] = '\0'; },           1, 3,   0},
    {"a missing past rating",               [] { answer_sheet.ratings[96].past = 0; },         2, 96,  0},
    {"a rating before a ranking gap",
     [] {
         // Both gaps are current ones, so only the order of the parts decides: part 2 is reported
         // before part 3.
         answer_sheet.ratings[140].current        = 0;
         answer_sheet.aspiration_picks[0].current = 0;
     },                                                                                        2, 140, 0},
    {"a past pick of an aspiration",        [] { answer_sheet.aspiration_picks[4].past = 0; }, 3, 4,   1},
    {"current picks come before past ones",
     [] {
         // Place 12 is reported although place 2 has a gap too, because all current picks are
         // searched before the first past one.
         answer_sheet.aspiration_picks[2].past     = 0;
         answer_sheet.aspiration_picks[12].current = 0;
     },                                                                                        3, 12,  0},
    {"a current trait pick",                [] { answer_sheet.trait_picks[4].current = 0; },   4, 4,   0},
    {"a past trait pick",                   [] { answer_sheet.trait_picks[1].past = 0; },      4, 1,   1},
};

class FirstUnanswered : public FreshState, public testing::WithParamInterface<GapCase> {};

TEST_P(FirstUnanswered, FindsTheGap) {
    fill_complete_sheet();
    GetParam().make_gap();
    // No case expects a 9, so a result that the search leaves unwritten fails the test.
    int part = 9, item = 9, pass = 9;
    EXPECT_FALSE(all_answered(part, item, pass));
    EXPECT_EQ(part, GetParam().part) << GetParam().name;
    EXPECT_EQ(item, GetParam().item) << GetParam().name;
    EXPECT_EQ(pass, GetParam().pass) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Gaps, FirstUnanswered, testing::ValuesIn(gap_cases),
                         NamedBy<&GapCase::name>());

TEST_F(FreshState, ACompleteSheetPointsAtTheFirstItem) {
    fill_complete_sheet();
    // These differ from the expected 1, 0 and 0, which shows that the results are written for a
    // complete sheet as well.
    int part = 3, item = 7, pass = 1;
    EXPECT_TRUE(all_answered(part, item, pass));
    EXPECT_EQ(part, 1);
    EXPECT_EQ(item, 0);
    EXPECT_EQ(pass, 0);
}

TEST_F(FreshState, AnEmptySheetPointsAtTheFirstQuestion) {
    int part = 4, item = 2, pass = 1;
    EXPECT_FALSE(all_answered(part, item, pass));
    EXPECT_EQ(part, 1);
    EXPECT_EQ(item, 0);
    EXPECT_EQ(pass, 0);
}

TEST(RankTaken, LooksOnlyAtTheFirstCountPairsOfThePass) {
    const AnswerPair pairs[] = {
        {3, 9},
        {5, 2},
        {7, 7}
    };
    // With `count` 1 the value 5 is not found, as it stands in the second pair; with 2 it is. The
    // value 9 is found only in pass 1, where the past picks are compared.
    struct {
        int count, value, pass;
        bool taken;
    } const cases[] = {
        {3, 3, 0, true },
        {3, 9, 1, true },
        {3, 9, 0, false},
        {1, 5, 0, false},
        {2, 5, 0, true },
        {0, 3, 0, false},
        {3, 7, 1, true },
        {2, 7, 1, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rank_taken(pairs, c.count, c.value, c.pass), c.taken)
            << c.count << " " << c.value << " " << c.pass;
}

} // namespace

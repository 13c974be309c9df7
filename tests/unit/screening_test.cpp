// The sheets that the analysis counts: the runs of one rating that make a sheet
// doubtful, and the fingerprints that find a copy of an earlier sheet.
#include "model/sheet.h"
#include "receiver/duplicates.h"
#include "receiver/screening.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Static storage: both are large.
SeenSheets seen;
Screening screening;

struct RunCase {
    const char *name;
    int first, length, rating; // a run of `rating` over statements first..first+length-1
    int gap;                   // an unrated statement inside it, or -1
    int time;                  // the time it is in; the other is rated 1, 2, 3, ... in turn
    int longest;               // expected longest run in that time
    bool doubtful;
};

// clang-format off
constexpr RunCase run_cases[] = {
    //  name                      first length rating gap  time longest doubtful
    {"ThirtyNineInARow",          10,   39,    4,     -1,  0,   39,     false},
    {"FortyInARow",               10,   40,    4,     -1,  0,   40,     true },
    {"FortyInThePast",            101,  40,    7,     -1,  1,   40,     true },
    {"ABlankEndsTheRun",          0,    80,    1,     40,  0,   40,     true },
    {"ABlankInTheMiddleOfForty",  0,    41,    2,     20,  0,   20,     false},
    {"WholeTime",                 0,    141,   5,     -1,  1,   141,    true },
};
// clang-format on

class CarelessRuns : public testing::TestWithParam<RunCase> {};

TEST_P(CarelessRuns, MarkASheetDoubtfulFromFortyIdenticalRatings) {
    const RunCase &c = GetParam();
    clear_answer_sheet();
    // Cycling ratings never repeat the one before, so only the planted run is long.
    for (int i = 0; i < statement_count; i++)
        answer_sheet.ratings[i] = {1 + i % 7, 1 + i % 7};
    for (int i = c.first; i < c.first + c.length; i++)
        pass_answer(answer_sheet.ratings[i], c.time) = i == c.gap ? 0 : c.rating;
    CarelessSigns signs;
    read_careless_signs(signs);
    EXPECT_EQ(signs.longest_run[c.time], c.longest);
    EXPECT_EQ(signs.longest_run[1 - c.time], 1);
    EXPECT_EQ(signs.doubtful, c.doubtful);
    EXPECT_EQ(signs.rated, 2 * statement_count - (c.gap >= 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, CarelessRuns, testing::ValuesIn(run_cases),
                         [](const testing::TestParamInfo<RunCase> &info) {
                             return info.param.name;
                         });

TEST(CarelessSigns, CountTheExtremeAnswersOfBothTimes) {
    clear_answer_sheet();
    for (int i = 0; i < statement_count; i++)
        answer_sheet.ratings[i] = {i < 10 ? 1 : 4, i < 5 ? 7 : i < 50 ? 3 : 0};
    CarelessSigns signs;
    read_careless_signs(signs);
    EXPECT_EQ(signs.rated, statement_count + 50);
    EXPECT_EQ(signs.extremes, 15);
    EXPECT_EQ(signs.longest_run[0], statement_count - 10);
    EXPECT_EQ(signs.longest_run[1], 45);
}

void fill_sheet(const char *name, int rating) {
    clear_answer_sheet();
    store_answer(0, name);
    for (AnswerPair &pair : answer_sheet.ratings)
        pair = {rating, 8 - rating};
}

TEST(Copies, AreFoundByMessageIdOrByEveryAnswerAndNameTheFirst) {
    clear_seen_sheets(seen);
    SheetFingerprint first;
    bool full;
    struct Step {
        const char *name;
        int rating;
        const char *message_id;
        const char *file;
        int place;
        int result;
        CopyKind kind;
        const char *first_file; // for a copy
        int first_place;
    };
    // clang-format off
    const Step steps[] = {
        //  answer  rating  Message-ID  file        place  result  found                   first file  place
        {"Ana",     3,      "a@x",      "buzon",    1,     1,      CopyKind::None,         nullptr,    0},
        {"Rosa",    3,      "",         "rosa.sav", 0,     1,      CopyKind::None,         nullptr,    0},
        {"Rosa",    3,      "",         "otra.sav", 0,     1,      CopyKind::SameAnswers,  "rosa.sav", 0},
        {"Juan",    5,      "a@x",      "buzon",    4,     1,      CopyKind::SameMessage,  "buzon",    1},
        {"Ana",     3,      "b@x",      "buzon",    5,     1,      CopyKind::SameAnswers,  "buzon",    1},
        // One answer differs: another sheet, even with the same ratings.
        {"Ana.",    3,      "c@x",      "buzon",    6,     1,      CopyKind::None,         nullptr,    0},
        {"Ana.",    4,      "c@x",      "buzon",    7,     1,      CopyKind::SameMessage,  "buzon",    6},
        // A second person's results in the same message are no copy of the first's;
        // that message kept twice repeats both.
        {"Eva",     2,      "c@x",      "buzon",    6,     2,      CopyKind::None,         nullptr,    0},
        {"Otra",    2,      "c@x",      "buzon",    7,     2,      CopyKind::SameMessage,  "buzon",    6},
        // Sheets without a Message-ID never match on it.
        {"Luis",    6,      "",         "luis.sav", 0,     1,      CopyKind::None,         nullptr,    0},
    };
    // clang-format on
    for (const Step &step : steps) {
        fill_sheet(step.name, step.rating);
        CopyKind kind = find_copy(
            seen, step.message_id,
            {step.file, step.place, static_cast<short>(step.result), step.place > 0}, first, full);
        EXPECT_EQ(kind, step.kind) << step.file << "#" << step.place;
        EXPECT_FALSE(full);
        if (kind == CopyKind::None || kind != step.kind) continue;
        EXPECT_STREQ(first.where.file, step.first_file);
        EXPECT_EQ(first.where.place, step.first_place);
        EXPECT_EQ(first.where.result, step.result);
    }
    EXPECT_EQ(seen.count, 5);
}

TEST(Copies, StopBeingComparedOnceTheTableIsFullAndSaySoOnce) {
    clear_seen_sheets(seen);
    SheetFingerprint first;
    bool full        = false;
    int full_notices = 0;
    char name[32];
    for (int n = 0; n < remembered_sheets + 2; n++) {
        std::snprintf(name, sizeof name, "%d", n);
        fill_sheet(name, 1 + n % 7);
        ASSERT_EQ(find_copy(seen, name, {"buzon", n + 1, 1, true}, first, full), CopyKind::None)
            << n;
        full_notices += full;
    }
    EXPECT_EQ(full_notices, 1);
    fill_sheet("0", 1);
    EXPECT_EQ(find_copy(seen, "", {"otro", 0, 1, false}, first, full), CopyKind::SameAnswers);
}

TEST(Screening, LeavesOutCopiesAlwaysAndDoubtfulSheetsWhenAsked) {
    for (bool without_doubtful : {false, true}) {
        start_screening(screening, without_doubtful);
        SheetOrigin origin = {"a.sav", "", "", "", 0, true};
        origin.name        = "a.sav";
        fill_sheet("Ana", 4); // 141 identical ratings in each time
        EXPECT_EQ(screen_sheet(screening, origin), !without_doubtful);
        clear_answer_sheet();
        for (int i = 0; i < statement_count; i++)
            answer_sheet.ratings[i] = {1 + i % 7, 1 + i % 5};
        EXPECT_TRUE(screen_sheet(screening, origin));
        origin.name         = "b.sav#2";
        origin.duplicate_of = "a.sav";
        EXPECT_FALSE(screen_sheet(screening, origin));
        EXPECT_EQ(screening.read, 3);
        EXPECT_EQ(screening.copies, 1);
        EXPECT_EQ(screening.doubtful, 1);
        EXPECT_EQ(screening.used, without_doubtful ? 1 : 2);
        ASSERT_EQ(screening.listed, 2);
        EXPECT_STREQ(screening.sheet[0].first, "");
        EXPECT_EQ(screening.sheet[0].left_out, without_doubtful);
        EXPECT_STREQ(screening.sheet[1].name, "b.sav#2");
        EXPECT_STREQ(screening.sheet[1].first, "a.sav");
    }
}

} // namespace

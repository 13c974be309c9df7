// The question bank's fixed properties: counts per ray and flag, the rays of the
// rankings, the markup each text may carry, and the small tables.
#include "model/bank.h"
#include "model/report_texts.h"
#include "model/sheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

int count_of(const std::string &text, const char *piece) {
    int n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        n++;
    return n;
}

TEST(QuestionBank, StatementCountsPerRayAndFlag) {
    // ray: type A, type B, general, all; then the same leaving out skipped statements
    const int expected[ray_count][8] = {
        {7, 7, 10, 22, 7, 7, 9, 21},
        {7, 5, 6,  18, 7, 5, 6, 18},
        {7, 7, 7,  21, 7, 7, 7, 21},
        {8, 7, 8,  22, 7, 7, 7, 21},
        {7, 7, 6,  19, 7, 7, 6, 19},
        {7, 6, 7,  19, 7, 6, 7, 19},
        {8, 7, 5,  20, 8, 7, 5, 20},
    };
    int counted[ray_count][8] = {};
    for (const Statement &s : statements) {
        ASSERT_TRUE(s.ray >= 1 && s.ray <= ray_count);
        int *row = counted[s.ray - 1];
        for (int scored = 0; scored <= 1; scored++) {
            if (scored && s.skipped) continue;
            int *c = row + 4 * scored;
            c[0] += (s.flags & TYPE_A) != 0;
            c[1] += (s.flags & TYPE_B) != 0;
            c[2] += (s.flags & GENERAL) != 0;
            c[3]++;
        }
    }
    for (int r = 0; r < ray_count; r++)
        for (int k = 0; k < 8; k++)
            EXPECT_EQ(counted[r][k], expected[r][k]) << "ray " << r + 1 << " column " << k;
}

TEST(QuestionBank, FlagsMarksAndTheOnlyReversedAndSkippedStatements) {
    const std::set<int> allowed_flags = {1, 2, 4, 3, 5};
    for (int i = 0; i < statement_count; i++) {
        const Statement &s = statements[i];
        EXPECT_TRUE(allowed_flags.count(s.flags)) << i + 1;
        EXPECT_EQ(s.reversed, i + 1 == 109) << i + 1;
        EXPECT_EQ(s.skipped, i + 1 == 97 || i + 1 == 98) << i + 1;
    }
    EXPECT_EQ(statements[1].ray, 6);
    EXPECT_EQ(statements[1].flags, GENERAL | TYPE_B);
    EXPECT_EQ(statements[97].flags, GENERAL | TYPE_A);
    EXPECT_STREQ(statement_type_letter(statements[0]), "a");
    EXPECT_STREQ(statement_type_letter(statements[1]), "b");
    EXPECT_STREQ(statement_type_letter(statements[6]), "");
}

TEST(QuestionBank, StatementTextsCarryTheirMarkupAndNoMarkers) {
    const int italic_pairs[][2] = {
        {10,  1},
        {12,  2},
        {16,  1},
        {19,  1},
        {48,  2},
        {57,  1},
        {88,  2},
        {118, 1}
    };
    std::set<std::string> seen;
    int quoted = 0;
    for (int i = 0; i < statement_count; i++) {
        std::string text = statements[i].text;
        int pairs        = 0;
        for (const auto &p : italic_pairs)
            if (p[0] == i + 1) pairs = p[1];
        EXPECT_EQ(count_of(text, "<i>"), pairs) << i + 1;
        EXPECT_EQ(count_of(text, "</i>"), pairs) << i + 1;
        EXPECT_EQ(count_of(text, "<"), 2 * pairs) << i + 1;
        EXPECT_EQ(text.find_first_of("~`\n"), std::string::npos) << i + 1;
        EXPECT_LE(text.size(), 399u) << i + 1;
        EXPECT_FALSE(text.empty());
        EXPECT_TRUE(seen.insert(text).second) << "statement " << i + 1 << " repeats another";
        quoted += text.find('"') != std::string::npos;
    }
    EXPECT_GE(quoted, 10);
}

TEST(QuestionBank, RankingRays) {
    for (int i = 0; i < aspiration_count; i++)
        EXPECT_EQ(aspirations[i].ray, i % 7 + 1) << i + 1;
    const int trait_rays[trait_count] = {7, 6, 5, 4, 7, 6, 7, 5, 3, 2, 1, 1, 2, 3,
                                         4, 5, 6, 7, 4, 6, 3, 3, 2, 1, 1, 2, 5, 4};
    for (int i = 0; i < trait_count; i++)
        EXPECT_EQ(traits[i].ray, trait_rays[i]) << i + 1;
    for (const Aspiration &a : aspirations)
        EXPECT_EQ(std::strpbrk(a.text, "~`<"), nullptr);
    for (const Trait &t : traits)
        EXPECT_EQ(std::strpbrk(t.text, "~`<"), nullptr);
}

TEST(QuestionBank, SampleAnswersFitTheirItems) {
    const char *ray_estimates[] = {"1", "2", "4", "5", "6", "7"};
    for (int k = 0; k < 6; k++)
        EXPECT_STREQ(demographic_items[15 + 2 * k].sample_answer, ray_estimates[k]);
    for (int i = 10; i < 15; i++)
        EXPECT_EQ(std::strncmp(demographic_items[i].sample_answer, "Desde ", 6), 0);
    for (const DemographicItem &d : demographic_items) {
        EXPECT_GT(std::strlen(d.sample_answer), 0u);
        EXPECT_LE(std::strlen(d.sample_answer), static_cast<size_t>(answer_length));
    }
}

TEST(QuestionBank, PartSizesScaleAndColours) {
    const int sizes[] = {27, 141, 13, 5};
    for (int part = 1; part <= part_count; part++)
        EXPECT_EQ(part_size(part), sizes[part - 1]);
    EXPECT_STREQ(answer_scale[0].abbreviation, "SR");
    EXPECT_STREQ(answer_scale[3].label, "M\xA0s Verdadero que Falso");
    EXPECT_STREQ(answer_scale[7].label, "Definitivamente Falso");
    EXPECT_STREQ(colour_names[4], "#c0c000");
    EXPECT_STREQ(colour_names[9], "Yellow");
    EXPECT_STREQ(demographic_items[1].prompt,
                 "ubicaci\xA2n actual (ciudad, estado/provincia, pa\xA1s)");
}

TEST(AnswerSheet, ClearingEmptiesEveryAnswer) {
    std::memset(&answer_sheet, 0x7F, sizeof answer_sheet);
    clear_answer_sheet();
    for (const auto &answer : answer_sheet.demographic)
        EXPECT_EQ(answer[0], '\0');
    for (const AnswerPair &r : answer_sheet.ratings)
        EXPECT_TRUE(r.current == 0 && r.past == 0);
    for (const AnswerPair &p : answer_sheet.aspiration_picks)
        EXPECT_TRUE(p.current == 0 && p.past == 0);
    for (const AnswerPair &p : answer_sheet.trait_picks)
        EXPECT_TRUE(p.current == 0 && p.past == 0);
}

} // namespace

namespace {

TEST(ReportTexts, HeadingsWithCapitalAccentsAreLatin1) {
    EXPECT_STREQ(demographics_heading, "INFORMACI\xD3N DEMOGR\xC1"
                                       "FICA");
    EXPECT_STREQ(ray_lines_heading, "L\xCDNEAS DE RAYO");
    EXPECT_STREQ(aspirations_heading, "ASPIRACIONES M\xC1S ELEVADAS");
}

} // namespace

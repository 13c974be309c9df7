// What the item analysis tells its reader about generated answers with known faults:
// which statements weaken a scale and when too few sheets allow no verdict, a statement
// that measures another ray, the answers left blank, and omega on correlations whose
// factor is known.
#include "analysis_support.h"
#include "model/sheet.h"
#include "receiver/analysis_csv.h"
#include "receiver/analysis_omega.h"
#include "receiver/analysis_report.h"
#include "receiver/analysis_scales.h"
#include "support.h"
#include "tests/analysis/sheet_model.h"

#include <algorithm>
#include <regex>
#include <set>
#include <string>

namespace {

// Large: static storage, shared by the tests one at a time.
Analysis analysis;
AnalysisResults results;
Screening screening;

constexpr unsigned seed = 11;

void analyse_model(int count) {
    analyse_sheets(analysis, results, screening, count,
                   [](int person) { generate_model_sheet(seed, person); });
}

std::string page_text() {
    ReadableStream out;
    write_analysis_page(out.file(), analysis, results, screening);
    return out.text();
}

// A figure as the page writes it, with a decimal comma.
double comma_decimal(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return std::stod(text);
}

int occurrences(const std::string &text, const std::string &what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        count++;
    return count;
}

TEST(AnalysisFlags, AtThreeHundredSheetsARiseBelowAHundredthFlagsNothing) {
    analyse_model(300);
    int flagged = 0, small_rises = 0;
    for (int s = 0; s < scale_count; s++)
        for (const ScaleStatistics &st : results.scale[s]) {
            ASSERT_GE(st.sheets, 100) << analysis.scales[s].name;
            for (int i = 0; i < st.size; i++) {
                const ItemStatistics &item = st.item[i];
                double rise                = item.alpha_without.value - st.alpha.value;
                bool low                   = item.rest_r.value < 0.2 && item.rest_high.value < 0.3;
                if (weakens_scale(st, i)) {
                    flagged++;
                    EXPECT_TRUE(low || rise >= 0.01) << analysis.scales[s].name << " " << i;
                } else if (rise > 0) {
                    small_rises++;
                    EXPECT_LT(rise, 0.01);
                }
            }
        }
    EXPECT_GT(flagged, 0) << "the model has statements that weaken their scale";
    EXPECT_GT(small_rises, 0) << "and statements whose removal raises alpha a little";

    // Each reason on the page is the rule that flags the statement, with its figures.
    std::string page = page_text();
    std::regex rise("sin ella el alfa sube de (\\d,\\d+) a (\\d,\\d+)");
    std::regex low("es (-?\\d,\\d+) \\(IC 95 %: (-?\\d,\\d+) a (-?\\d,\\d+)\\), menor que 0,2 aun "
                   "en el extremo alto del intervalo");
    int rises = 0, lows = 0;
    for (std::sregex_iterator m(page.begin(), page.end(), rise), end; m != end; ++m, rises++)
        EXPECT_GE(comma_decimal((*m)[2]) - comma_decimal((*m)[1]), 0.0095) << (*m)[0];
    for (std::sregex_iterator m(page.begin(), page.end(), low), end; m != end; ++m, lows++) {
        EXPECT_LT(comma_decimal((*m)[1]), 0.2) << (*m)[0];
        EXPECT_LE(comma_decimal((*m)[3]), 0.3) << (*m)[0];
    }
    EXPECT_GT(rises, 0);
    EXPECT_GT(lows, 0);
}

// How the page treats each scale's figures on a number of sheets.
struct SheetsCase {
    const char *name;
    int people;
    bool warned, grey, flags;
};

// clang-format off
const SheetsCase sheets_cases[] = {
    //  name        people warned grey   flags
    {"twenty",      24,    true,  true,  false},
    {"sixty",       70,    true,  false, false},
    {"three_hundred", 300, false, false, true },
};
// clang-format on

class AnalysisSheets : public testing::TestWithParam<SheetsCase> {};

TEST_P(AnalysisSheets, WarnBelowAHundredAndGreyBelowThirty) {
    const SheetsCase &c = GetParam();
    analyse_model(c.people);
    std::string page          = page_text();
    const std::string warning = "<p class=\"unstable\">Con menos de 100 hojas, las cifras de la "
                                "escala son inestables";
    EXPECT_EQ(occurrences(page, warning), c.warned ? scale_count : 0);
    EXPECT_EQ(occurrences(page, "<table class=\"items few\">"), c.grey ? scale_count : 0);
    // And the cells of how the scales relate: the two types of each ray, the closest
    // scale of each scale, in each time.
    EXPECT_EQ(occurrences(page, "<td class=\"few\">"), c.grey ? 2 * (ray_count + scale_count) : 0);
    EXPECT_EQ(occurrences(page, "<tr class=\"weak\">") > 0, c.flags);
    // Beside each alpha, Feldt's interval and its sheets.
    std::regex alpha("Alfa: ahora \\d,\\d\\d \\(IC 95 %: -?\\d,\\d\\d a \\d,\\d\\d; n = \\d+\\)");
    EXPECT_EQ(std::distance(std::sregex_iterator(page.begin(), page.end(), alpha),
                            std::sregex_iterator()),
              scale_count);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalysisSheets, testing::ValuesIn(sheets_cases),
                         NamedBy<&SheetsCase::name>());

TEST(AnalysisFlags, NameTheAnswerThatEverySheetGives) {
    // Statement 16, the first of r1, answered 4 everywhere.
    analyse_sheets(analysis, results, screening, 150, [](int person) {
        generate_model_sheet(seed, person);
        answer_sheet.ratings[15] = {4, 4};
    });
    std::string page = page_text();
    std::size_t row  = page.find("<tr class=\"weak\"><td>16</td>");
    ASSERT_NE(row, std::string::npos);
    EXPECT_EQ(page.find("Debilita la escala: ahora, todas las hojas le dan la misma respuesta; "
                        "antes, todas las hojas le dan la misma respuesta.",
                        row),
              page.find("Debilita", row));
    // Every rating alike: no scale varies.
    analyse_sheets(analysis, results, screening, 150, [](int) {
        for (AnswerPair &r : answer_sheet.ratings)
            r = {4, 4};
    });
    page = page_text();
    EXPECT_EQ(occurrences(page, "Alfa: ahora sin variaci&#243;n (n = 150), antes sin "
                                "variaci&#243;n (n = 150)."),
              scale_count);
}

TEST(AnalysisRelations, NameThePlantedMisplacedStatementWithItsRay) {
    analyse_model(300);
    const int planted = model_misplaced_statement - 1;
    for (const ScaleRelations &rel : results.relations) {
        ASSERT_GE(rel.sheets, 100);
        EXPECT_EQ(misplaced_ray(rel, planted), model_misplaced_ray);
        EXPECT_STREQ(analysis.scales[rel.best[planted]].name, "r5t");
        for (int i = 0; i < statement_count; i++)
            if (i != planted) {
                EXPECT_EQ(misplaced_ray(rel, i), 0) << i + 1;
            }
    }
    std::string page = page_text();
    std::string row  = "<tr><td>44</td><td>";
    std::size_t at   = page.find("<table class=\"misplaced\">");
    ASSERT_NE(at, std::string::npos);
    at = page.find(row, at);
    ASSERT_NE(at, std::string::npos);
    std::smatch note;
    std::string rest = page.substr(at, page.find("</tr>", at) - at);
    ASSERT_TRUE(std::regex_search(rest, note,
                                  std::regex("parece medir el rayo 5 ahora: su correlaci&#243;n "
                                             "con r5t es (\\d,\\d\\d), y con el resto de r3t, "
                                             "(-?\\d,\\d\\d)")));
    EXPECT_GE(comma_decimal(note[1]) - comma_decimal(note[2]), 0.10);
}

TEST(AnalysisBlanks, CountAndNameTheStatementThatSheetsLeaveBlank) {
    // Statement 57, of r1 and r1t, left blank now by two sheets in five; ten percent of
    // the sheets is 30.
    analyse_sheets(analysis, results, screening, 300, [](int person) {
        generate_model_sheet(seed, person);
        if (person % 5 < 2) answer_sheet.ratings[56].current = 0;
    });
    long long blank = analysis.answers[56][0][0];
    EXPECT_GE(blank, 120);
    ReadableStream csv;
    write_analysis_csv(csv.file(), CsvForm::Standard, analysis, results);
    char fields[64];
    std::snprintf(fields, sizeof fields, ",%lld,%.4f,", 300 - blank, 100.0 * blank / 300);
    std::regex row("afirmacion,r1,act,57,\\d+(,[^,\\r]*){13}" + std::string(fields));
    EXPECT_TRUE(std::regex_search(csv.text(), row)) << fields;

    std::string page = page_text();
    std::string lost =
        "(m&#225;s por la afirmaci&#243;n 57, en blanco en " + std::to_string(blank) + ")";
    EXPECT_EQ(occurrences(page, lost), 2) << "r1 and r1t, now";
    std::size_t table = page.find("<table class=\"blanks\">");
    ASSERT_NE(table, std::string::npos);
    std::string listed = page.substr(table, page.find("</table>", table) - table);
    // Those who stop before the end leave the last statements blank too.
    std::set<int> expected, shown;
    for (int i = 0; i < statement_count; i++)
        if (analysis.answers[i][0][0] >= 30 || analysis.answers[i][1][0] >= 30)
            expected.insert(i + 1);
    std::regex number("<tr><td>(\\d+)</td>");
    for (std::sregex_iterator m(listed.begin(), listed.end(), number), end; m != end; ++m)
        shown.insert(std::stoi((*m)[1]));
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(shown.count(57));
}

// Correlations that one factor explains exactly: the fit finds its loadings, and omega
// total is (sum of the loadings)^2 over the sum of the correlations.
struct OmegaCase {
    const char *name;
    int k;
    double loading[6];
};

// clang-format off
const OmegaCase omega_cases[] = {
    //  name          k  loadings
    {"equal",         6, {0.55, 0.55, 0.55, 0.55, 0.55, 0.55}},
    {"unequal",       5, {0.8, 0.7, 0.6, 0.5, 0.4}},
    {"one_negative",  4, {0.7, 0.6, -0.5, 0.6}},
    {"three_items",   3, {0.9, 0.5, 0.3}},
};
// clang-format on

class AnalysisOmega : public testing::TestWithParam<OmegaCase> {};

TEST_P(AnalysisOmega, IsThatOfTheFactorBehindTheCorrelations) {
    const OmegaCase &c                       = GetParam();
    double r[max_scale_size][max_scale_size] = {};
    double loadings = 0, total = 0;
    for (int i = 0; i < c.k; i++) {
        loadings += c.loading[i];
        for (int j = 0; j < c.k; j++) {
            // Covariances: item i's deviation is i + 1.
            r[i][j] = (i == j ? 1 : c.loading[i] * c.loading[j]) * (i + 1) * (j + 1);
            total += i == j ? 1 : c.loading[i] * c.loading[j];
        }
    }
    Figure omega = omega_total(c.k, r);
    ASSERT_TRUE(omega.known);
    EXPECT_NEAR(omega.value, loadings * loadings / total, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalysisOmega, testing::ValuesIn(omega_cases),
                         NamedBy<&OmegaCase::name>());

// Two clusters of items, each loading on one of two correlated factors alone: the
// rotation finds that simple structure, and omega hierarchical is the factors'
// correlation times (sum of the loadings)^2 over the sum of the correlations.
TEST(AnalysisOmega, HierarchicalIsThatOfTwoCorrelatedClusters) {
    const double loading[]                   = {0.8, 0.7, 0.6, 0.7, 0.6, 0.5, 0.75};
    const int cluster[]                      = {0, 0, 0, 1, 1, 1, 1};
    constexpr int k                          = 7;
    constexpr double linked                  = 0.4; // the factors' correlation
    double r[max_scale_size][max_scale_size] = {};
    double loadings = 0, total = 0;
    for (int i = 0; i < k; i++) {
        loadings += loading[i];
        for (int j = 0; j < k; j++) {
            double between = i == j ? 1 : loading[i] * loading[j];
            if (cluster[i] != cluster[j]) between *= linked;
            r[i][j] = between;
            total += between;
        }
    }
    Figure omega = omega_hierarchical(k, r);
    ASSERT_TRUE(omega.known);
    EXPECT_NEAR(omega.value, linked * loadings * loadings / total, 1e-6);
    EXPECT_FALSE(omega_hierarchical(3, r).known);
}

TEST(AnalysisOmega, IsUnknownForTwoItemsOrAConstantOne) {
    double r[max_scale_size][max_scale_size] = {
        {1,   0.5, 0.5},
        {0.5, 1,   0.5},
        {0.5, 0.5, 1  }
    };
    EXPECT_FALSE(omega_total(2, r).known);
    r[1][1] = r[0][1] = r[1][0] = r[1][2] = r[2][1] = 0;
    EXPECT_FALSE(omega_total(3, r).known);
}

} // namespace

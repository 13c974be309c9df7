// The item analysis: the scales that the statement table makes; the statistics of
// generated answers against a direct computation from the answers and against R's
// psych package; the figures that too few or too uniform answers leave unknown; and
// the CSV and the page that carry them.
#include "analysis_support.h"
#include "output/writer.h"
#include "receiver/analysis.h"
#include "receiver/analysis_csv.h"
#include "receiver/analysis_report.h"
#include "receiver/analysis_scales.h"
#include "receiver/analysis_statistics.h"
#include "receiver/screening.h"
#include "support.h"
#include "tests/analysis/sheet_model.h"
#include "text/cp437.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

// Large: static storage, shared by the tests one at a time.
Analysis analysis;
AnalysisResults results;
// The page tests pass this to write_analysis_page with the other two, so all three must come from
// the same analyse() run.
Screening screening;

// The same seed must generate the sheets analysed here and the ratings written for R; otherwise
// the two sides would compute figures of different answers.
constexpr unsigned model_seed = 3;
// AnalysisPage expects the literal counts 240 and 210 on the page, so changing this number means
// changing that text too.
constexpr int model_people    = 240; // one in eight stops before the end

// Analyses the sheets that `fill` puts in the answer sheet for persons 0..count-1.
template <class Fill> void analyse(int count, Fill fill) {
    // Binds the shared statics to analyse_sheets, which starts the analysis and screening afresh.
    // A test therefore sees the figures of its latest call, and references into `results` show new
    // values after another call.
    analyse_sheets(analysis, results, screening, count, fill);
}

void analyse_model(int count = model_people) {
    analyse(count, [](int person) { generate_model_sheet(model_seed, person); });
}

// The three marked counts of a ray may add up to more than its total, because a statement can
// carry more than one mark: ray 1 has 9 + 7 + 7 = 23 against 21. The whole table adds up to 282,
// the number of statement rows per time that the CSV tests expect.
TEST(AnalysisScales, FollowTheStatementTable) {
    // Scored statements per ray: general, type A, type B, all; 97 and 98 are skipped.
    constexpr int sizes[ray_count][scale_kinds] = {
        {9, 7, 7, 21},
        {6, 7, 5, 18},
        {7, 7, 7, 21},
        {7, 7, 7, 21},
        {6, 7, 7, 19},
        {7, 7, 6, 19},
        {5, 8, 7, 20},
    };
    const char *const suffixes[scale_kinds] = {"", "a", "b", "t"};
    // The total scale has 0 here because it asks for no mark. Flags & 0 is 0 for every statement,
    // so the check below is skipped for it rather than failing.
    const int marks[scale_kinds]            = {GENERAL, TYPE_A, TYPE_B, 0};
    // The scales exist as soon as the analysis is started, so no sheet is needed here.
    start_analysis(analysis);
    for (int s = 0; s < scale_count; s++) {
        const Scale &scale = analysis.scales[s];
        // Scales lie ray by ray, four kinds to each: index 6 gives ray 6 / 4 + 1 = 2 and kind 6 %
        // 4 = 2, which is "r2b". Later tests rely on this order, taking scale 0 as r1 and scale 2
        // as r1b.
        int ray = s / scale_kinds + 1, kind = s % scale_kinds;
        char name[8];
        std::snprintf(name, sizeof name, "r%d%s", ray, suffixes[kind]);
        EXPECT_STREQ(scale.name, name);
        EXPECT_EQ(scale.size, sizes[ray - 1][kind]) << scale.name;
        for (int i = 0; i < scale.size; i++) {
            const Statement &st = statements[scale.statement[i]];
            EXPECT_EQ(st.ray, ray) << scale.name;
            EXPECT_FALSE(st.skipped) << scale.name << " holds " << scale.statement[i] + 1;
            if (marks[kind]) {
                EXPECT_TRUE(st.flags & marks[kind]) << scale.name;
            }
            // Strictly rising indices mean that no statement is listed twice in a scale and that
            // the bank's order is kept, which the CSV's row order also shows.
            if (i > 0) {
                EXPECT_LT(scale.statement[i - 1], scale.statement[i]);
            }
        }
    }
}

// ---- A direct computation: the answers kept, every figure from its definition -------

using Column = std::vector<double>;

// Needs at least one value; an empty column would give 0 / 0.
double mean_of(const Column &x) {
    double sum = 0;
    for (double v : x)
        sum += v;
    return sum / static_cast<double>(x.size());
}

// Divides by n - 1, as for a sample, so the covariance of a column with itself is its sample
// variance. It needs two values or more, and the columns must hold the same persons in the same
// rows, since one index reads both.
double covariance_of(const Column &x, const Column &y) {
    double mx = mean_of(x), my = mean_of(y), sum = 0;
    for (std::size_t r = 0; r < x.size(); r++)
        sum += (x[r] - mx) * (y[r] - my);
    return sum / static_cast<double>(x.size() - 1);
}

// The n - 1 divisors cancel out. A constant column has variance 0 and makes the quotient
// undefined, so callers must pass columns that vary.
double pearson(const Column &x, const Column &y) {
    return covariance_of(x, y) / std::sqrt(covariance_of(x, x) * covariance_of(y, y));
}

// The sum of each row over the columns, but for column `left_out`.
Column row_sums(const std::vector<Column> &items, int left_out = -1) {
    // The first column sets the number of rows, so there must be at least one column and all must
    // be equally long. The default `left_out` of -1 matches no column and leaves the sum complete.
    Column sums(items[0].size(), 0.0);
    for (std::size_t i = 0; i < items.size(); i++)
        for (std::size_t r = 0; r < sums.size() && static_cast<int>(i) != left_out; r++)
            sums[r] += items[i][r];
    return sums;
}

// Cronbach's alpha from its definition: k / (k - 1) times one minus the items' summed variances
// over the variance of their sum. Two items of variance 1 and covariance 0.5 have a sum of
// variance 3, so alpha is 2 * (1 - 2 / 3) = 0.667.
double alpha_of(const std::vector<Column> &items, int left_out = -1) {
    // The comparison counts as 1 when an item is left out, so k matches the items that are summed.
    // At least two must remain, or k - 1 is 0; the smallest scale has 5 items and keeps 4.
    double k = static_cast<double>(items.size()) - (left_out >= 0), variances = 0;
    for (std::size_t i = 0; i < items.size(); i++)
        if (static_cast<int>(i) != left_out) variances += covariance_of(items[i], items[i]);
    Column total = row_sums(items, left_out);
    return k / (k - 1) * (1 - variances / covariance_of(total, total));
}

// The values of a scale's items in one time over the persons who rated them all, and
// how many of them gave each item the answer 1 and 7.
struct Answers {
    // items[i][r] is item i's value for the r-th person kept, with reversed statements already
    // turned round.
    std::vector<Column> items;
    // people[r] is the sheet number behind row r of every column, which lets rows of the two times
    // be matched. The other two hold one count per item.
    std::vector<int> people, ones, sevens;
};

// Leaves out a person who missed even one statement of this scale in this time, so that all
// columns keep equal length and aligned rows. The same person may still count for another scale or
// for the other time.
Answers answers_of(const std::vector<std::vector<AnswerPair>> &sheets, const Scale &scale,
                   int time) {
    Answers a;
    a.items.resize(static_cast<std::size_t>(scale.size));
    a.ones.assign(static_cast<std::size_t>(scale.size), 0);
    a.sevens = a.ones;
    for (std::size_t person = 0; person < sheets.size(); person++) {
        bool complete = true;
        for (int i = 0; i < scale.size; i++)
            complete = complete && pass_answer(sheets[person][scale.statement[i]], time) > 0;
        if (!complete) continue;
        a.people.push_back(static_cast<int>(person));
        for (int i = 0; i < scale.size; i++) {
            // The ones and sevens are counted on the answer as given, before any reversal. A 7 to
            // a reversed statement enters the column as 8 - 7 = 1 but still counts among the
            // sevens.
            int given = pass_answer(sheets[person][scale.statement[i]], time);
            a.items[i].push_back(statements[scale.statement[i]].reversed ? 8 - given : given);
            a.ones[i] += given == 1;
            a.sevens[i] += given == 7;
        }
    }
    return a;
}

// The assertion on an unknown figure leaves only this helper, so the calling test goes on to its
// remaining figures.
void expect_figure(Figure f, double expected, const std::string &what) {
    ASSERT_TRUE(f.known) << what;
    EXPECT_NEAR(f.value, expected, 1e-9) << what;
}

TEST(AnalysisStatistics, AreTheFiguresOfADirectComputation) {
    std::vector<std::vector<AnswerPair>> sheets;
    // The answer sheet is one global that the next person overwrites, so the ratings are copied
    // while they are still there. The direct computation then works from exactly the answers that
    // the analysis was fed.
    analyse(model_people, [&](int person) {
        generate_model_sheet(model_seed, person);
        sheets.emplace_back(std::begin(answer_sheet.ratings), std::end(answer_sheet.ratings));
    });
    for (int s = 0; s < scale_count; s++) {
        const Scale &scale = analysis.scales[s];
        Column totals[pass_count];
        std::vector<int> people[pass_count];
        for (int time = 0; time < pass_count; time++) {
            const ScaleStatistics &st = results.scale[s][time];
            Answers a                 = answers_of(sheets, scale, time);
            std::string what          = std::string(scale.name) + (time ? " ant" : " act");
            double n                  = static_cast<double>(a.people.size());
            // Checked before any figure, because equal counts are the first sign that both sides
            // kept the same complete persons.
            ASSERT_EQ(st.sheets, static_cast<long long>(a.people.size())) << what;
            ASSERT_GT(n, 150) << what;
            totals[time] = row_sums(a.items);
            people[time] = a.people;
            expect_figure(st.mean, mean_of(totals[time]), what + " media");
            expect_figure(st.deviation, std::sqrt(covariance_of(totals[time], totals[time])),
                          what + " de");
            expect_figure(st.alpha, alpha_of(a.items), what + " alfa");
            // The standardized alpha depends only on the number of items k and the mean
            // correlation over the k(k - 1) / 2 pairs, 36 for nine items. With a mean of 0.25 it
            // is 9 * 0.25 / (1 + 8 * 0.25) = 0.75.
            double correlations = 0;
            for (int i = 0; i < scale.size; i++)
                for (int j = i + 1; j < scale.size; j++)
                    correlations += pearson(a.items[i], a.items[j]);
            double mean_r = correlations / (scale.size * (scale.size - 1) / 2.0);
            expect_figure(st.standard_alpha, scale.size * mean_r / (1 + (scale.size - 1) * mean_r),
                          what + " alfa_estandar");
            // The interval's limits are not recomputed here; the test asks only that they exist
            // and lie on either side of alpha.
            ASSERT_TRUE(st.low.known && st.high.known) << what;
            EXPECT_LT(st.low.value, st.alpha.value) << what;
            EXPECT_GT(st.high.value, st.alpha.value) << what;
            int ones = 0, sevens = 0;
            for (int i = 0; i < scale.size; i++) {
                const ItemStatistics &item = st.item[i];
                std::string which          = what + " " + std::to_string(scale.statement[i] + 1);
                expect_figure(item.mean, mean_of(a.items[i]), which + " media");
                expect_figure(item.deviation, std::sqrt(covariance_of(a.items[i], a.items[i])),
                              which + " de");
                // The item is correlated with the sum of the others. Were it left in that sum, it
                // would partly correlate with itself and the figure would come out too high.
                expect_figure(item.rest_r, pearson(a.items[i], row_sums(a.items, i)),
                              which + " r_item_total");
                expect_figure(item.alpha_without, alpha_of(a.items, i), which + " alfa_sin_item");
                expect_figure(item.ones, 100 * a.ones[i] / n, which + " pct_1");
                expect_figure(item.sevens, 100 * a.sevens[i] / n, which + " pct_7");
                ones += a.ones[i];
                sevens += a.sevens[i];
            }
            // The scale's percentage is taken over all its answers, persons times items: 18 ones
            // from 200 persons on 9 items are 100 * 18 / 1800 = 1 %. Since n is a double, no
            // integer division cuts it.
            expect_figure(st.ones, 100 * ones / (n * scale.size), what + " pct_1");
            expect_figure(st.sevens, 100 * sevens / (n * scale.size), what + " pct_7");
        }
        // The persons complete in both times, their sums now against the past.
        Column now, past;
        // Rows of the two times cannot be paired by position, because each time drops its own
        // incomplete persons. With persons 0, 2, 3 kept now and 0, 1, 3 in the past, rows 0 and 0
        // pair up, then 2 and 2. Each person appears once per list, so there is at most one match.
        for (std::size_t r = 0; r < people[0].size(); r++)
            for (std::size_t q = 0; q < people[1].size(); q++)
                if (people[0][r] == people[1][q]) {
                    now.push_back(totals[0][r]);
                    past.push_back(totals[1][q]);
                }
        expect_figure(results.stability[s], pearson(now, past),
                      std::string(scale.name) + " r_act_ant");
    }
}

// ---- R's psych package on the same answers --------------------------------------------

#if defined(_WIN32) || !defined(ORVA3_PSYCH_REFERENCE)
TEST(AnalysisStatistics, AreTheFiguresOfRsPsychPackage) {
    // The test keeps its name in a build that cannot run R, so it is reported there as skipped
    // instead of vanishing from the list.
    GTEST_SKIP() << "R runs beside the Linux build";
}
#else
// The names are filled in by start_analysis, so an analysis must have been started. The result -1
// means that no scale has the name, and callers must check it before using it as an index.
int scale_named(const std::string &name) {
    for (int s = 0; s < scale_count; s++)
        if (name == analysis.scales[s].name) return s;
    return -1;
}

// Wraps a whole count as a known figure, so that it can stand in the same maps as the computed
// ones.
Figure count(long long n) { return {true, static_cast<double>(n)}; }

// The program's figure in `column` of a scale's row (`item` -1) or an item's.
Figure program_figure(const std::string &column, int s, int time, int item) {
    // A column that does not apply to this kind of row is absent from its map and comes back as
    // unknown. The caller then requires R's field to be empty, so a misplaced value on R's side
    // fails instead of being ignored.
    const ScaleStatistics &st = results.scale[s][time];
    if (item >= 0) {
        const ItemStatistics &it  = st.item[item];
        int statement             = analysis.scales[s].statement[item];
        const ScaleRelations &rel = results.relations[time];
        // Slot 0 counts the blank answers over all the sheets, not only those complete for the
        // scale. The number and percentage of answers derived from it therefore rest on a
        // different base from the mean and the alpha.
        long long blank           = analysis.answers[statement][time][0];
        // A statement without a best scale has -1 there, which must not be used as an index.
        Figure best = rel.best[statement] >= 0 ? rel.item_scale[statement][rel.best[statement]]
                                               : Figure{false, 0};
        const std::map<std::string, Figure> item_columns = {
            {"media",             it.mean                                },
            {"de",                it.deviation                           },
            {"r_item_total",      it.rest_r                              },
            {"alfa_sin_item",     it.alpha_without                       },
            {"pct_1",             it.ones                                },
            {"pct_7",             it.sevens                              },
            {"n_respuestas",      count(analysis.sheets - blank)         },
            {"pct_sin_respuesta", {true, 100.0 * blank / analysis.sheets}},
            {"r_item_total_inf",  it.rest_low                            },
            {"r_item_total_sup",  it.rest_high                           },
            {"r_mejor_escala",    best                                   },
        };
        auto found = item_columns.find(column);
        return found == item_columns.end() ? Figure{false, 0} : found->second;
    }
    const std::map<std::string, Figure> scale_columns = {
        {"media",            st.mean                            },
        {"de",               st.deviation                       },
        {"alfa",             st.alpha                           },
        {"alfa_estandar",    st.standard_alpha                  },
        {"ic95_inf",         st.low                             },
        {"ic95_sup",         st.high                            },
        {"pct_1",            st.ones                            },
        {"pct_7",            st.sevens                          },
        {"r_act_ant",        results.stability[s]               },
        {"n_act_ant",        count(analysis.stability[s].sheets)},
        {"omega_total",      st.omega_total                     },
        {"omega_jerarquico", st.omega_general                   },
    };
    auto found = scale_columns.find(column);
    return found == scale_columns.end() ? Figure{false, 0} : found->second;
}

// Quotes are dropped and every comma splits, so this suits only fields that contain no comma. A
// trailing comma yields a last empty field, which matters because an empty field stands for a
// figure that is unknown or does not apply.
std::vector<std::string> split_csv_line(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields(1);
    for (char c : line)
        if (c == ',')
            fields.emplace_back();
        else if (c != '"')
            fields.back() += c;
    return fields;
}

// psych's minres fit stops a little short of the fixed point that the program's reaches,
// and GPArotation's rotation short of its optimum.
double tolerance_of(const std::string &column) {
    return column == "omega_total" ? 1e-4 : column == "omega_jerarquico" ? 1e-3 : 1e-6;
}

// Writes the statement table and the model's ratings for the R script, analyses the same sheets
// here, and compares the script's CSV field by field. A skip or failed assertion returns at once,
// so the working directory is removed by hand before the later skip and stays behind after a
// failure.
TEST(AnalysisStatistics, AreTheFiguresOfRsPsychPackage) {
    if (std::system("Rscript --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Rscript is not installed (r-base-core)";
    std::filesystem::path directory = fresh_temporary_path("orva3-psych-");
    std::filesystem::create_directory(directory);
    std::string statements_csv = (directory / "afirmaciones.csv").string();
    std::string ratings_csv    = (directory / "calificaciones.csv").string();
    std::string reference_csv  = (directory / "referencia.csv").string();
    std::FILE *file            = std::fopen(statements_csv.c_str(), "w");
    write_statement_table(file);
    std::fclose(file);
    file = std::fopen(ratings_csv.c_str(), "w");
    write_model_ratings(file, model_seed, model_people);
    std::fclose(file);
    analyse_model();

    std::string command = "Rscript '" ORVA3_PSYCH_REFERENCE "' '" + statements_csv + "' '" +
                          ratings_csv + "' '" + reference_csv + "'";
    // On POSIX, std::system returns a wait status rather than the exit code, so it has to be
    // decoded. The script's exit status 77 is taken as a skip; any other nonzero status is a
    // failure.
    int status = std::system(command.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
        std::filesystem::remove_all(directory);
        GTEST_SKIP() << "R's psych package is not installed (r-cran-psych)";
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream reference(reference_csv);
    std::string line;
    std::getline(reference, line);
    std::vector<std::string> columns = split_csv_line(line);
    // Most figures are looked up by their header name, but level, scale, time, statement and n are
    // read by position as fields 0 to 4, so the script must keep those first and in that order.
    std::map<std::string, std::size_t> at;
    for (std::size_t c = 0; c < columns.size(); c++)
        at[columns[c]] = c;
    std::map<std::string, int> rows;
    // Counts figures compared as numbers, to prove at the end that none was passed over. A scale
    // row has 11, plus hierarchical omega for the 7 total scales in both times; a statement row
    // has 11. Scale pairs give 28 * 28 correlations and 28 * 27 corrected ones per time, 3080 in
    // all.
    int compared = 0;
    auto compare = [&](Figure ours, const std::string &theirs, const std::string &column,
                       const std::string &what) {
        // Known on one side and empty on the other is an error either way. The assertion leaves
        // just this lambda, and the figure then stays uncounted.
        ASSERT_EQ(ours.known, !theirs.empty()) << what << " " << column;
        if (!ours.known) return;
        EXPECT_NEAR(ours.value, std::stod(theirs), tolerance_of(column)) << what << " " << column;
        compared++;
    };
    while (std::getline(reference, line)) {
        std::vector<std::string> f = split_csv_line(line);
        ASSERT_EQ(f.size(), columns.size()) << line;
        const std::string &level = f[0], what = line.substr(0, 40);
        int s = scale_named(f[1]), time = f[2] == "ant";
        ASSERT_GE(s, 0) << line;
        rows[level]++;
        const ScaleRelations &rel = results.relations[time];
        if (level == "afirmacion_escala") {
            // These rows rest on the sheets counted for the relations, a single number per time,
            // and not on the persons complete for one scale.
            EXPECT_EQ(std::stoll(f[at["n"]]), rel.sheets) << what;
            compare(rel.item_scale[std::stoi(f[3]) - 1][s], f[at["r"]], "r", what);
            continue;
        }
        if (level == "escala_escala") {
            int t = scale_named(f[at["otra_escala"]]);
            ASSERT_GE(t, 0) << line;
            EXPECT_EQ(std::stoll(f[at["n"]]), rel.sheets) << what;
            compare(rel.scale_r[s][t], f[at["r"]], "r", what);
            compare(rel.corrected[s][t], f[at["r_desatenuada"]], "r_desatenuada", what);
            continue;
        }
        int item = -1;
        // The loop condition tests for an empty field before the body runs, so std::stoi never
        // receives an empty string. A scale's own row thus keeps item at -1, and the assertion
        // below accepts -1 for that level alone.
        for (int i = 0; i < analysis.scales[s].size && !f[3].empty(); i++)
            if (analysis.scales[s].statement[i] + 1 == std::stoi(f[3])) item = i;
        ASSERT_EQ(item < 0, level == "escala") << line;
        EXPECT_EQ(std::stoll(f[4]), results.scale[s][time].sheets) << line;
        // Fields before 6 are labels and counts dealt with apart from this loop. The two skipped
        // columns hold scale names, which cannot be compared as numbers.
        for (std::size_t c = 6; c < columns.size(); c++)
            if (columns[c] != "mejor_escala" && columns[c] != "otra_escala")
                compare(program_figure(columns[c], s, time, item), f[c], columns[c], what);
        if (item >= 0) {
            int best = rel.best[analysis.scales[s].statement[item]];
            ASSERT_GE(best, 0) << what;
            EXPECT_EQ(analysis.scales[best].name, f[at["mejor_escala"]]) << what;
        }
    }
    // There are 28 scales in two times, and 282 is the sum of the sizes of all 28, so a statement
    // counts once for each scale that holds it.
    EXPECT_EQ(rows["escala"], 56);
    EXPECT_EQ(rows["afirmacion"], 2 * 282);
    EXPECT_EQ(rows["afirmacion_escala"], 2 * statement_count * scale_count);
    EXPECT_EQ(rows["escala_escala"], 2 * scale_count * scale_count);
    // Every figure that applies to its row; no disattenuated one on the diagonal.
    EXPECT_EQ(compared, 56 * 11 + 2 * ray_count + 2 * 282 * 11 + 2 * statement_count * scale_count +
                            2 * scale_count * (2 * scale_count - 1));
    std::filesystem::remove_all(directory);
}
#endif

// ---- Figures that cannot be computed ----------------------------------------------------

// What a case leaves known in scale r1 (statements 16, 20, 32, 45, 57, 68, 107, 126,
// 130) now and in the past, and in the stability of r1.
struct EdgeCase {
    const char *name;
    int people;
    void (*change)(); // applied to each generated sheet
    // How many persons rated all nine statements of r1 in each time. Of 20 generated persons 18
    // do, as the model lets some stop early.
    long long sheets_now, sheets_past;
    // The "first" fields refer to statement 16, which some cases change, and the "second" one to
    // statement 20, which stays as generated unless every rating is overwritten.
    bool mean, deviation, alpha, standard_alpha, first_rest_r, first_without, second_rest_r;
    bool stability;
};

// The change is called for each sheet without a null test, so cases that alter nothing still need
// a function.
void nothing() {}
// Statement 16, r1's first, answered 4 by everybody, now and in the past.
void constant_first() { answer_sheet.ratings[15] = {4, 4}; }
// Statement 16 never answered for the past.
void first_past_unanswered() { answer_sheet.ratings[15].past = 0; }
// This also fills in the answers of those who stopped early, so all 20 persons are complete
// instead of 18. Reversed statements stay constant too, as 8 - 4 is again 4.
void every_rating_four() {
    for (AnswerPair &r : answer_sheet.ratings)
        r = {4, 4};
}

// clang-format off
const EdgeCase edge_cases[] = {
    //  name                   people change                  now past  mean   dev    alpha  std    rest1  w/o1   rest2  stab
    {"one_sheet",              1,     nothing,                1,  1,    true,  false, false, false, false, false, false, false},
    {"two_sheets",             2,     nothing,                2,  2,    true,  true,  false, false, false, false, false, false},
    {"three_sheets",           3,     nothing,                3,  3,    true,  true,  true,  true,  true,  true,  true,  true },
    {"constant_statement",     20,    constant_first,         18, 18,   true,  true,  true,  false, false, true,  true,  true },
    {"every_sheet_incomplete", 20,    first_past_unanswered,  18, 0,    true,  true,  true,  true,  true,  true,  true,  false},
    {"every_rating_the_same",  20,    every_rating_four,      20, 20,   true,  true,  false, false, false, false, false, false},
};
// clang-format on

class AnalysisEdges : public testing::TestWithParam<EdgeCase> {};

// A figure is unknown when its formula lacks data or would divide by zero. With one constant
// statement, its correlations do not exist, nor does the standardized alpha built on them, yet
// alpha itself and alpha without that statement do. When all ratings agree, the deviation is a
// known 0, but alpha would divide by that zero variance.
TEST_P(AnalysisEdges, LeaveUnknownWhatCannotBeComputed) {
    const EdgeCase &c = GetParam();
    analyse(c.people, [&](int person) {
        generate_model_sheet(model_seed, person);
        // Must follow the generation, which fills the same sheet and would overwrite the change.
        c.change();
    });
    const ScaleStatistics &now = results.scale[0][0], &past = results.scale[0][1];
    EXPECT_EQ(now.sheets, c.sheets_now);
    EXPECT_EQ(past.sheets, c.sheets_past);
    EXPECT_EQ(now.mean.known, c.mean);
    EXPECT_EQ(now.deviation.known, c.deviation);
    EXPECT_EQ(now.alpha.known, c.alpha);
    EXPECT_EQ(now.standard_alpha.known, c.standard_alpha);
    // The interval is expected exactly when alpha is, since it is an interval around that value.
    EXPECT_EQ(now.low.known && now.high.known, c.alpha);
    EXPECT_EQ(now.item[0].rest_r.known, c.first_rest_r);
    EXPECT_EQ(now.item[0].alpha_without.known, c.first_without);
    EXPECT_EQ(now.item[1].rest_r.known, c.second_rest_r);
    EXPECT_EQ(results.stability[0].known, c.stability);
    // Completeness is judged scale by scale: one statement that nobody answered empties r1 in the
    // past but leaves a scale without that statement computable.
    if (c.sheets_past == 0) {
        EXPECT_FALSE(past.mean.known || past.ones.known || past.item[3].mean.known);
        EXPECT_TRUE(results.scale[2][1].alpha.known) << "r1b lacks statement 16";
    }

    // Neither output shows a figure that is not a number, as printf writes one.
    ReadableStream csv, page;
    write_analysis_csv(csv.file(), CsvForm::Standard, analysis, results);
    write_analysis_page(page.file(), analysis, results, screening);
    // The characters around the match must not be letters or underscores, so column names such as
    // ic95_inf and words containing these letters do not count. A field like ",nan," or ",-inf,"
    // does.
    std::regex not_a_number("(^|[^a-z_])-?(nan|inf)([^a-z_]|$)", std::regex::icase);
    EXPECT_FALSE(std::regex_search(csv.text(), not_a_number));
    EXPECT_FALSE(std::regex_search(page.text(), not_a_number));
    // The closing tag shows that the page was written to its end even with unknown figures.
    EXPECT_NE(page.text().find("</html>"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalysisEdges, testing::ValuesIn(edge_cases),
                         NamedBy<&EdgeCase::name>());

// ---- The CSV and the page -------------------------------------------------------------

std::vector<std::vector<std::string>> csv_rows(const std::string &text, char separator) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line, '\n')) {
        // std::getline takes off only the line feed, so the carriage return must still be there.
        // It is removed because a last field holding it would not look empty to the shape check.
        EXPECT_EQ(line.back(), '\r');
        line.pop_back();
        rows.emplace_back(1);
        for (char c : line)
            if (c == separator)
                rows.back().emplace_back();
            else
                rows.back().back() += c;
    }
    return rows;
}

TEST(AnalysisCsv, HoldsARowPerScaleAndTimeThenPerStatementWithTheFieldsThatApply) {
    analyse_model();
    ReadableStream standard, excel;
    write_analysis_csv(standard.file(), CsvForm::Standard, analysis, results);
    write_analysis_csv(excel.file(), CsvForm::Excel, analysis, results);
    auto rows                              = csv_rows(standard.text(), ',');
    // With 141 statements and 28 scales these are 2 * 141 * 28 = 7896 and 2 * 28 * 28 = 1568 rows.
    const std::size_t statement_scale_rows = 2 * statement_count * scale_count,
                      scale_scale_rows     = 2 * scale_count * scale_count;
    ASSERT_EQ(rows.size(), 1u + 56 + 2 * 282 + statement_scale_rows + scale_scale_rows);
    const std::vector<std::string> header = {"nivel",
                                             "escala",
                                             "tiempo",
                                             "afirmacion",
                                             "n",
                                             "k",
                                             "media",
                                             "de",
                                             "alfa",
                                             "alfa_estandar",
                                             "ic95_inf",
                                             "ic95_sup",
                                             "r_item_total",
                                             "alfa_sin_item",
                                             "pct_1",
                                             "pct_7",
                                             "r_act_ant",
                                             "n_act_ant",
                                             "n_respuestas",
                                             "pct_sin_respuesta",
                                             "r_item_total_inf",
                                             "r_item_total_sup",
                                             "mejor_escala",
                                             "r_mejor_escala",
                                             "omega_total",
                                             "omega_jerarquico",
                                             "otra_escala",
                                             "r",
                                             "r_desatenuada"};
    EXPECT_EQ(rows[0], header);
    // Filled (x) or empty (-) per column from "n" on, in each kind of row; the columns
    // that hold neither a count nor a name have four decimals.
    const std::set<std::string> not_decimal = {
        "n", "k", "n_act_ant", "n_respuestas", "mejor_escala", "otra_escala"};
    std::map<std::string, std::size_t> kinds;
    for (std::size_t r = 1; r < rows.size(); r++) {
        const auto &f = rows[r];
        ASSERT_EQ(f.size(), header.size()) << r;
        // One character per column from "n" on, 25 in all, so a single comparison shows both
        // missing and superfluous fields. For a pair of scales, n is followed by 21 empty columns,
        // then the other scale, r and, unless a scale is paired with itself, the corrected r.
        std::string shape;
        for (std::size_t c = 4; c < header.size(); c++)
            shape += f[c].empty() ? '-' : 'x';
        const std::string &level = f[0];
        kinds[level]++;
        // Omega hierarchical only for the total scales, r1t ... r7t.
        if (level == "escala")
            EXPECT_EQ(shape, std::string("xxxxxxxx--xxxx------x") +
                                 (f[1].back() == 't' ? "x" : "-") + "---")
                << r;
        else if (level == "afirmacion")
            EXPECT_EQ(shape, "x-xx----xxxx--xxxxxx-----") << r;
        else if (level == "afirmacion_escala")
            EXPECT_EQ(shape, std::string(1, 'x').append(22, '-').append("x-")) << r;
        else if (level == "escala_escala")
            EXPECT_EQ(shape,
                      std::string(1, 'x').append(21, '-').append(f[1] == f[26] ? "xx-" : "xxx"))
                << r;
        else
            ADD_FAILURE() << "row " << r << " of kind " << level;
        for (std::size_t c = 6; c < header.size(); c++)
            if (!f[c].empty() && !not_decimal.count(header[c])) {
                EXPECT_TRUE(std::regex_match(f[c], std::regex("-?\\d+\\.\\d{4}"))) << f[c];
            }
    }
    EXPECT_EQ(kinds["afirmacion_escala"], statement_scale_rows);
    EXPECT_EQ(kinds["escala_escala"], scale_scale_rows);
    // Each scale now, then in the past; then the statements of each scale and time, in
    // the bank's order.
    EXPECT_EQ(rows[1][1] + rows[1][2] + rows[2][1] + rows[2][2], "r1actr1ant");
    // Row 0 is the header, so the scale rows fill 1 to 56. Statements start at 57, and r1 has
    // nine, which puts its past at 57 + 9 = 66; the last statement row is 56 + 564 = 620.
    EXPECT_EQ(rows[56][1] + rows[56][2], "r7tant");
    EXPECT_EQ(rows[57][1] + rows[57][2] + rows[57][3], "r1act16");
    EXPECT_EQ(rows[66][1] + rows[66][2] + rows[66][3], "r1ant16");
    EXPECT_EQ(rows[620][1] + rows[620][2] + rows[620][3], "r7tant141");
    // Then each time's statements against the 28 scales, each statement's together, and
    // the scales against each other.
    EXPECT_EQ(rows[621][1] + rows[621][2] + rows[621][3], "r1act1");
    // Each statement takes 28 consecutive rows, one per scale, so the first one's rows run from
    // 621 to 648.
    EXPECT_EQ(rows[648][1] + rows[648][2] + rows[648][3], "r7tact1");
    EXPECT_EQ(rows[620 + statement_scale_rows][1] + rows[620 + statement_scale_rows][3], "r7t141");
    EXPECT_EQ(rows.back()[1] + rows.back()[2] + rows.back()[26], "r7tantr7t");

    std::string excel_text = excel.text();
    // Searching backwards from position 0 can match only at the start, so this asks that the text
    // begin with the UTF-8 byte order mark. Those three bytes are cut off before the rows are
    // split.
    ASSERT_EQ(excel_text.rfind("\xEF\xBB\xBF", 0), 0u);
    auto excel_rows = csv_rows(excel_text.substr(3), ';');
    ASSERT_EQ(excel_rows.size(), rows.size());
    // Field 8 is the alpha of r1 now. It must be the same figure with the same decimals in both
    // forms, only with a comma in place of the point.
    std::string decimal        = rows[1][8];
    decimal[decimal.find('.')] = ',';
    EXPECT_EQ(excel_rows[1][8], decimal);
}

TEST(AnalysisPage, IsAsciiWithoutScriptAndListsTheWeakeningStatementsFirst) {
    analyse_model();
    ReadableStream out;
    write_analysis_page(out.file(), analysis, results, screening);
    std::string page = out.text();
    // The loop variable must be unsigned: where char is signed, a byte from 0x80 up would be
    // negative and pass the comparison.
    for (unsigned char c : page)
        ASSERT_LT(c, 0x80);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("Hojas de respuestas le&#237;das: <b>240</b>, de las cuales <b>210</b>"),
              std::string::npos);

    // Each scale's table: its statements, those that weaken it (item-total correlation
    // under 0.2 with its interval under 0.3, or alpha 0.01 higher without, in either
    // time) first.
    std::regex row("<tr( class=\"weak\")?><td>(\\d+)</td>");
    // Each search begins where the previous scale's table ended, so the scales must appear on the
    // page in the analysis's order.
    std::size_t at = 0;
    int weak_rows  = 0;
    for (int s = 0; s < scale_count; s++) {
        const Scale &scale = analysis.scales[s];
        std::size_t start  = page.find("<h3 id=\"" + std::string(scale.name) + "\">", at);
        // If the heading is missing, `start` is npos, this search finds nothing either, and the
        // assertion below catches both cases.
        std::size_t end    = page.find("</table>", start);
        ASSERT_NE(end, std::string::npos) << scale.name;
        std::string table = page.substr(start, end - start);
        std::vector<int> listed;
        std::set<int> weak;
        bool strong_seen = false;
        for (std::sregex_iterator m(table.begin(), table.end(), row), last; m != last; ++m) {
            int number = std::stoi((*m)[2]);
            listed.push_back(number);
            // The first group takes part in the match only for a row marked weak. Once an unmarked
            // row has been seen, a marked one is out of order.
            if ((*m)[1].matched) {
                EXPECT_FALSE(strong_seen) << scale.name << ": " << number << " listed late";
                weak.insert(number);
            } else {
                strong_seen = true;
            }
        }
        // The rule is worked out again from the figures, and one time is enough to mark a
        // statement. A correlation of 0.15 whose interval reaches 0.35 is not low enough, but an
        // alpha going from 0.70 to 0.715 without the statement marks it.
        std::set<int> expected_weak;
        for (int i = 0; i < scale.size; i++)
            for (const ScaleStatistics &st : results.scale[s]) {
                const ItemStatistics &item = st.item[i];
                bool low                   = item.rest_r.value < 0.2 && item.rest_high.value < 0.3;
                if (low || item.alpha_without.value - st.alpha.value >= 0.01)
                    expected_weak.insert(scale.statement[i] + 1);
            }
        EXPECT_EQ(weak, expected_weak) << scale.name;
        // The set above would hide a repeated row, so the length of the list is checked as well.
        EXPECT_EQ(listed.size(), static_cast<std::size_t>(scale.size)) << scale.name;
        weak_rows += static_cast<int>(weak.size());
        at = end;
    }
    // Without a single weak statement, the checks of marking and order would pass without having
    // tested anything.
    EXPECT_GT(weak_rows, 0) << "the model gives some statements that weaken their scale";
    // Every statement's text, its italics as tags, in the table of answers at least.
    for (const Statement &statement : statements) {
        // The statement goes through the program's own page writer first, so that the text
        // searched for has the same character references and tags as the page.
        ReadableStream text;
        write_text({text.file(), OutputForm::page, CharacterSet::cp437}, statement.text);
        EXPECT_NE(page.find("<td>" + text.text() + "<div"), std::string::npos) << statement.text;
    }
}

} // namespace

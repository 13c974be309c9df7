// Tests of the ray charts: single rows of both forms byte for byte (labels, fields,
// bar lengths, the centred difference rows, ray 4's yellow and ray 6's gradient),
// whole families in order, and the wording of the chart texts.
#include "model/chart_texts.h"
#include "model/report_texts.h"
#include "output/writer.h"
#include "report/charts.h"
#include "support.h"
#include "text/cp437.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Points the writer at a stream so that every byte of a chart can be read back.
class ChartsTest : public FreshState {
  protected:
    // The base set-up runs first, then the writer is aimed at the fixture's own stream. If there
    // is no stream, the ASSERT leaves this method and googletest skips the test body, so no chart
    // is written through a null file pointer. Tests that want HTML or Latin-1 change `out`
    // themselves.
    void SetUp() override {
        FreshState::SetUp();
        ASSERT_NE(stream_.file(), nullptr);
        out = {stream_.file(), OutputForm::text, CharacterSet::cp437};
    }

    // This override takes the place of a base class TearDown rather than adding to it, so whatever
    // the base has to do after a test must be called from here too. The tests write to the globals
    // `program_state` and `answer_sheet`, which outlive the fixture.
    void TearDown() override { reset_program_state(); }

    Writer out = {};

    std::string output() { return stream_.text(); }

    // What `action` adds to the output.
    template <class Action> std::string written_by(Action action) {
        // The length before the action marks where its own output begins. A test can so write the
        // charts and then a preface to compare them with, and tell the two apart although both
        // land in the same stream.
        std::size_t before = output().size();
        action();
        return output().substr(before);
    }

  private:
    ReadableStream stream_;
};

// A count of zero gives an empty string, which some expected rows rely on: `bar(colour, 0)` and
// `white_indent(0)` still have their tags around nothing.
std::string rep(const std::string &piece, int count) {
    std::string out;
    for (int i = 0; i < count; i++)
        out += piece;
    return out;
}

const std::string stars(79, '*');
const std::string fixed = "<font face=\"Courier\">\n";

std::string font(const char *colour) { return std::string("<font color=\"") + colour + "\">"; }
std::string span(const char *colour) {
    return std::string("<span style=\"background-color:") + colour + "\">";
}
// A bar of `cells` cells in one colour, as `begin_bar_color` frames it.
std::string bar(const char *colour, int cells) {
    // Zero cells leave an empty pair of elements, as HtmlZeroDrawsNoCell expects. A ray 6 row is
    // built from one such bar for each cell instead, so at 0.5 percent it has no element at all
    // (HtmlRay6NoCell).
    return span(colour) + font(colour) + rep("&nbsp;", cells) + "</font></span>";
}
// The row up to the end of the fixed-pitch fields, in HTML.
std::string html_fields(const char *colour, const std::string &fields) {
    // Two font elements are opened here and one is closed, the inner one with the fixed-pitch
    // face. The outer one with the row's colour stays open around the bar until `html_end` closes
    // it.
    return font(colour) + fixed + fields + "</font>";
}
// With the centre 50 cells out, a fall of 10 percent is indented by 50 - 10 = 40 cells and a rise
// by the full 50. A fall of 51 gets an indent of 0, not a negative one.
std::string white_indent(int cells) { return font("White") + rep("&nbsp;", cells) + "</font>"; }
// Objects at namespace scope in one source file are initialised in the order of their definitions.
// `fixed`, this string and the two labels below must therefore stay above `row_cases`, whose
// entries are built from them at start-up.
const std::string html_end = "</font><br>\n";

enum Form { TEXT, LATIN1, HTML };

struct RowCase {
    const char *name;
    Form form;
    bool info;
    // Decides the bar's letter, x for odd rows and o for even ones, and its HTML colour. The label
    // is separate text, which is how the hard and soft lines can use rows 1 and 2 under names of
    // their own.
    int row;
    const char *label;
    // Printed straight after the label, so it brings its own leading space. The two blanks that
    // end " actualmente  " make it as long as " anteriormente" and keep the colons of compared
    // rows in one column.
    const char *suffix;
    // Shown in information mode, the value right-aligned in four columns. The percentage is not
    // worked out from these two: entries with 0 and 0 still expect the bar of the percentage they
    // pass.
    int value, divisor;
    // Printed rounded but drawn from its whole part. 118 would give 59 letters and 117 gives 58,
    // so the entry just under 118 tells which of the two the bar follows.
    float percent;
    bool difference;
    std::string expected;
};

// The second blank after "Dura" makes this label as wide as the soft one, so that the percentages
// of both rows line up. It is held in code page 437, and the Latin-1 entry checks that the row
// converts it on output.
const char *const hard_label = "Dura  Líneas de Rayo"_cp437;
const char *const soft_label = "Suave Líneas de Rayo"_cp437;

// clang-format off
const RowCase row_cases[] = {
    // Text: label, colon, "%6.2f%%: ", then one letter per two whole percent.
    {"TextRay3AtHalf",          TEXT,   false, 3, "Rayo 3",  "",               21, 42, 50.0f,  false,
     "Rayo 3: 50.00%: " + std::string(25, 'x') + "\n"},
    {"TextInfoFields",          TEXT,   true,  3, "Rayo 3",  "",               21, 42, 50.0f,  false,
     "Rayo 3:  21/42 = 50.00%: " + std::string(25, 'x') + "\n"},
    {"TextComparedPastRow",     TEXT,   false, 2, "Rayo 2B", " anteriormente", 12, 30, 40.0f,  false,
     "Rayo 2B anteriormente: 40.00%: " + std::string(20, 'o') + "\n"},
    {"TextComparedCurrentRow",  TEXT,   false, 2, "Rayo 2B", " actualmente  ", 12, 30, 40.0f,  false,
     "Rayo 2B actualmente  : 40.00%: " + std::string(20, 'o') + "\n"},
    {"Latin1HardLine",          LATIN1, false, 1, hard_label, "",              366, 486, 75.31f, false,
     "Dura  Líneas de Rayo: 75.31%: "_latin1 + std::string(37, 'x') + "\n"},
    {"TextSoftLine",            TEXT,   false, 2, soft_label, "",              262, 348, 75.31f, false,
     "Suave Líneas de Rayo: 75.31%: "_cp437 + std::string(37, 'o') + "\n"},
    {"TextUnderTwoPercentNoBar", TEXT,  false, 1, "Rayo 1",  "",               0,  0,  1.99f,  false,
     "Rayo 1:  1.99%: \n"},
    {"TextUnderFourOneLetter",  TEXT,   false, 1, "Rayo 1",  "",               0,  0,  3.99f,  false,
     "Rayo 1:  3.99%: x\n"},
    {"TextAboveHundredNotCut",  TEXT,   false, 7, "Rayo 7",  "",               0,  0,  120.0f, false,
     "Rayo 7:120.00%: " + std::string(60, 'x') + "\n"},
    // 177/150 is stored as 117.99999: printed 118.00, but 117 whole percent.
    {"TextFloatJustUnder",      TEXT,   false, 3, "Rayo 3",  "",               177, 150, 0x1.d7fffep+6f, false,
     "Rayo 3:118.00%: " + std::string(58, 'x') + "\n"},

    // Text difference rows: the "|" stands 25 columns after the percentage.
    {"TextDifferenceDown10",    TEXT,   false, 4, "Rayo 4",  "",               -3, 30, -10.0f, true,
     "Rayo 4:-10.00%: " + std::string(20, ' ') + "ooooo|\n"},
    {"TextDifferenceUp12Half",  TEXT,   false, 5, "Rayo 5",  "",               5,  40, 12.5f,  true,
     "Rayo 5: 12.50%: " + std::string(25, ' ') + "|xxxxxx\n"},
    {"TextDifferenceZero",      TEXT,   false, 5, "Rayo 5",  "",               0,  40, 0.0f,   true,
     "Rayo 5:  0.00%: " + std::string(25, ' ') + "|\n"},
    {"TextDifferenceSmallDown", TEXT,   false, 2, "Rayo 2",  "",               0,  0,  -1.5f,  true,
     "Rayo 2: -1.50%: " + std::string(25, ' ') + "|\n"},
    {"TextDifferenceDown52",    TEXT,   false, 1, "Rayo 1",  "",               0,  0,  -52.0f, true,
     "Rayo 1:-52.00%: " + std::string(26, 'x') + "|\n"},
    {"TextDifferenceDown60",    TEXT,   false, 3, "Rayo 3",  "",               0,  0,  -60.0f, true,
     "Rayo 3:-60.00%: " + std::string(30, 'x') + "|\n"},
    {"TextDifferenceInfo",      TEXT,   true,  4, "Rayo 4B", "",               -3, 30, -10.0f, true,
     "Rayo 4B:  -3/30 =-10.00%: " + std::string(20, ' ') + "ooooo|\n"},

    // HTML: one cell per whole percent, in the row's colour; ray 4's cells in Yellow.
    {"HtmlRay3AtHalf",          HTML,   false, 3, "Rayo 3",  "",               21, 42, 50.0f,  false,
     html_fields("#008000", "Rayo 3:&nbsp;50.00%: ") + bar("#008000", 50) + html_end},
    {"HtmlRay4Yellow",          HTML,   false, 4, "Rayo 4",  "",               3,  30, 10.0f,  false,
     html_fields("#c0c000", "Rayo 4:&nbsp;10.00%: ") + bar("Yellow", 10) + html_end},
    {"HtmlInfoComparedCurrent", HTML,   true,  2, "Rayo 2B", " actualmente  ", 12, 30, 40.0f,  false,
     html_fields("#191970", "Rayo 2B&nbsp;actualmente&nbsp; :&nbsp; 12/30 =&nbsp;40.00%: ") +
         bar("#191970", 40) + html_end},
    {"HtmlHardLine",            HTML,   false, 1, hard_label, "",              366, 486, 75.31f, false,
     html_fields("Red", "Dura&nbsp; L&#237;neas de Rayo:&nbsp;75.31%: ") + bar("Red", 75) + html_end},
    {"HtmlZeroDrawsNoCell",     HTML,   false, 2, "Rayo 2",  "",               0,  36, 0.0f,   false,
     html_fields("#191970", "Rayo 2:&nbsp; 0.00%: ") + bar("#191970", 0) + html_end},
    {"HtmlAboveHundredNotCut",  HTML,   false, 5, "Rayo 5",  "",               0,  0,  130.5f, false,
     html_fields("#ffa500", "Rayo 5:130.50%: ") + bar("#ffa500", 130) + html_end},

    // HTML ray 6: each cell its own colour from #ff3edf to #003aff.
    {"HtmlRay6OneCell",         HTML,   false, 6, "Rayo 6",  "",               0,  0,  1.0f,   false,
     html_fields("#ff3edf", "Rayo 6:&nbsp; 1.00%: ") + bar("#ff3edf", 1) + html_end},
    {"HtmlRay6ThreeCells",      HTML,   false, 6, "Rayo 6A", "",               0,  0,  3.5f,   false,
     html_fields("#ff3edf", "Rayo 6A:&nbsp; 3.50%: ") + bar("#ff3edf", 1) + bar("#803cef", 1) +
         bar("#003aff", 1) + html_end},
    {"HtmlRay6FiveCells",       HTML,   false, 6, "Rayo 6",  "",               0,  0,  5.0f,   false,
     html_fields("#ff3edf", "Rayo 6:&nbsp; 5.00%: ") + bar("#ff3edf", 1) + bar("#c03de7", 1) +
         bar("#803cef", 1) + bar("#403bf7", 1) + bar("#003aff", 1) + html_end},
    {"HtmlRay6NoCell",          HTML,   false, 6, "Rayo 6",  "",               0,  0,  0.5f,   false,
     html_fields("#ff3edf", "Rayo 6:&nbsp; 0.50%: ") + html_end},

    // HTML difference rows: a white indent to a centre 50 cells out, no marker.
    {"HtmlDifferenceDown10",    HTML,   false, 4, "Rayo 4",  "",               -3, 30, -10.0f, true,
     html_fields("#c0c000", "Rayo 4:-10.00%: ") + white_indent(40) + bar("Yellow", 10) + html_end},
    {"HtmlDifferenceUp12Half",  HTML,   false, 5, "Rayo 5",  "",               5,  40, 12.5f,  true,
     html_fields("#ffa500", "Rayo 5:&nbsp;12.50%: ") + white_indent(50) + bar("#ffa500", 12) + html_end},
    {"HtmlDifferenceDown51",    HTML,   false, 1, "Rayo 1",  "",               0,  0,  -51.0f, true,
     html_fields("Red", "Rayo 1:-51.00%: ") + white_indent(0) + bar("Red", 51) + html_end},
    {"HtmlDifferenceRay6Down3", HTML,   false, 6, "Rayo 6",  "",               0,  0,  -3.0f,  true,
     html_fields("#ff3edf", "Rayo 6:&nbsp;-3.00%: ") + white_indent(47) + bar("#ff3edf", 1) +
         bar("#803cef", 1) + bar("#003aff", 1) + html_end},
};
// clang-format on

TEST_F(ChartsTest, RowsOfBothForms) {
    // A text bar drops the fraction and then halves: 75.31 becomes 75 and gives 37 letters, 3.99
    // becomes 3 and gives one, 1.99 becomes 1 and gives none. In HTML the same 75 is the number of
    // cells.
    for (const RowCase &c : row_cases) {
        SCOPED_TRACE(c.name);
        out.form                = c.form == HTML ? OutputForm::html : OutputForm::text;
        out.characters          = c.form == LATIN1 ? CharacterSet::latin1 : CharacterSet::cp437;
        program_state.info_mode = c.info;
        // A text fall is padded by 25 columns less its letters: -10 gives 5 letters after 20
        // blanks, and the marker closes the row. At -52 the 26 letters exceed the 25 columns, so
        // the padding stays at nothing and the marker moves one column to the right.
        std::string row         = written_by([&] {
            write_chart_row(out, c.row, c.label, c.suffix, c.value, c.divisor, c.percent,
                                    c.difference);
        });
        // The gradient is spaced evenly with both ends included. Over five cells red falls by 255
        // * k / 4, cut to whole numbers: 255, then 255 - 63 = 192 (c0), 255 - 127 = 128 (80), 255
        // - 191 = 64 (40) and 0. A single cell takes the start colour, a case of its own because
        // it has no step to divide by.
        EXPECT_EQ(row, c.expected);
    }
}

void rate_all(int current, int past) {
    for (AnswerPair &rating : answer_sheet.ratings)
        rating = {current, past};
}

// Current ratings 2 (5 points, 1 for the reversed 109) and past ratings 4 (3 points):
// the hard line has 401, 243 and 486 points, the soft line 290, 174 and 348.
TEST_F(ChartsTest, TextRayLinesFamilyWholeAndFoldedOnce) {
    // At 3 points each, 243 points mean 81 ratings in the hard line; 80 of them at 5 and the
    // reversed one at 1 make 401, and 401 / 486 is 82.51 percent. The soft line has 174 / 3 = 58
    // ratings, none reversed, hence 58 * 5 = 290. The combined view adds points and maxima before
    // dividing: (401 + 243) / 972 is 66.26 percent.
    rate_all(2, 4);
    RayScores scores    = score_ratings(answer_sheet, statements);
    std::string all     = written_by([&] { write_ray_charts(out, scores); });
    // Written with the writer's own paragraph routine, so the test settles which two sentences are
    // joined, with one space between them, but not where the lines are folded.
    std::string preface = written_by([&] {
        write_paragraph(out,
                        (std::string(ray_lines_paragraph) + " " + ray_lines_drawing[0]).c_str());
    });

    const std::string hard = "Dura  Líneas de Rayo"_cp437, soft = "Suave Líneas de Rayo"_cp437;
    const std::string title = " Líneas de Rayo "_cp437;
    auto x                  = [](int n) { return std::string(n, 'x'); };
    auto o                  = [](int n) { return std::string(n, 'o'); };
    const std::string centre(25, ' ');
    // clang-format off
    std::string expected = stars + "\n  " + ray_lines_heading + "\n" + stars + "\n\n" + preface +
        title + "ACTUALMENTE:\n" +
        hard + ": 82.51%: " + x(41) + "\n" +
        soft + ": 83.33%: " + o(41) + "\n\n" +
        title + "ANTERIORMENTE:\n" +
        hard + ": 50.00%: " + x(25) + "\n" +
        soft + ": 50.00%: " + o(25) + "\n\n" +
        title + "ACTUALMENTE y ANTERIORMENTE combinados:\n" +
        hard + ": 66.26%: " + x(33) + "\n" +
        soft + ": 66.67%: " + o(33) + "\n\n" +
        title + "ANTERIORMENTE frente a ACTUALMENTE comparado:\n" +
        hard + " anteriormente: 50.00%: " + x(25) + "\n" +
        hard + " actualmente  : 82.51%: " + x(41) + "\n" +
        soft + " anteriormente: 50.00%: " + o(25) + "\n" +
        soft + " actualmente  : 83.33%: " + o(41) + "\n\n" +
        title + "Diferencia de ANTERIORMENTE a ACTUALMENTE:\n" +
        hard + ": 32.51%: " + centre + "|" + x(16) + "\n" +
        soft + ": 33.33%: " + centre + "|" + o(16) + "\n\n";
    // clang-format on
    ASSERT_GE(all.size(), expected.size());
    // The lines family comes last, so it is compared with the end of the report. The size check
    // above has to be an ASSERT: with a shorter report the unsigned subtraction would wrap round
    // to a huge start and `substr` would throw.
    EXPECT_EQ(all.substr(all.size() - expected.size()), expected);
    EXPECT_EQ(scores.maximum[hard_line_slot].all_points, 486);
    EXPECT_EQ(scores.current[soft_line_slot].all_points, 290);
}

// Each line of a text report reduced to what the chart order depends on: headings
// ("H"), view titles ("T"), rows ("R", whole) and the empty line after a view ("-").
std::vector<std::string> chart_skeleton(const std::string &text) {
    std::vector<std::string> lines, out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const char *title_starts[] = {" Rayos ", " Tipos de Rayo ", " Líneas de Rayo "_cp437};
    const char *row_starts[]   = {"Rayo ", "Dura  L", "Suave L"};
    // An empty line is kept when it directly follows a row. Others, such as the one below a
    // heading, are dropped, so the skeleton does not depend on the prefaces.
    bool after_row             = false;
    for (std::size_t i = 0; i < lines.size(); i++) {
        const std::string &line = lines[i];
        bool row                = false;
        if (line == stars && i + 2 < lines.size() && lines[i + 2] == stars) {
            out.push_back("H" + lines[i + 1]);
            // Together with the loop's own increment this steps past the closing rule, which must
            // not be tried as the opening rule of another heading.
            i += 2;
        } else if (line.empty() && after_row) {
            out.push_back("-");
        } else {
            // `back()` is reached after the opening has matched, so it is not called on an empty
            // line. The colon keeps out a preface line that merely begins like a title.
            for (const char *start : title_starts)
                if (line.rfind(start, 0) == 0 && line.back() == ':') out.push_back("T" + line);
            for (const char *start : row_starts)
                row = row || line.rfind(start, 0) == 0;
            if (row) out.push_back("R" + line);
        }
        after_row = row;
    }
    return out;
}

TEST_F(ChartsTest, TextFifteenChartsInOrder) {
    struct Family {
        const char *heading;
        const char *title;
        int rows;
        // A family without types holds one empty string, not an empty list, so that the innermost
        // loop below still runs once for each row.
        std::vector<const char *> types;
    };
    const Family families[] = {
        {"RAYOS",           "Rayos",                 7, {""}      },
        {"TIPOS DE RAYO",   "Tipos de Rayo",         7, {"A", "B"}},
        {ray_lines_heading, "Líneas de Rayo"_cp437, 2, {""}      },
    };
    const char *views[] = {"ACTUALMENTE", "ANTERIORMENTE", "ACTUALMENTE y ANTERIORMENTE combinados",
                           "ANTERIORMENTE frente a ACTUALMENTE comparado",
                           "Diferencia de ANTERIORMENTE a ACTUALMENTE"};
    const char *line_labels[] = {"Dura  Líneas de Rayo"_cp437, "Suave Líneas de Rayo"_cp437};

    // Every rating 4: 50 percent in every view but the difference, which is 0.
    std::vector<std::string> expected;
    for (const Family &f : families) {
        expected.push_back(std::string("H  ") + f.heading);
        for (int v = 0; v < 5; v++) {
            expected.push_back(std::string("T ") + f.title + " " + views[v] + ":");
            std::vector<const char *> suffixes = {""};
            // The compared view shows a label once for each time. As the suffix loop encloses the
            // type loop, ray 1 of the types chart gives 1A and 1B for the past, then 1A and 1B for
            // the present.
            if (v == 3) suffixes = {" anteriormente", " actualmente  "};
            for (int row = 1; row <= f.rows; row++)
                for (const char *suffix : suffixes)
                    for (const char *type : f.types) {
                        std::string label = f.rows == 2 ? std::string(line_labels[row - 1])
                                                        : "Rayo " + std::to_string(row) + type;
                        std::string bar   = v == 4 ? std::string(25, ' ') + "|"
                                                   : std::string(25, row % 2 ? 'x' : 'o');
                        expected.push_back("R" + label + suffix +
                                           (v == 4 ? ":  0.00%: " : ": 50.00%: ") + bar);
                    }
            expected.push_back("-");
        }
    }

    // A 4 earns 3 of 6 points whether or not the statement is reversed, so no ray departs from 50
    // percent.
    rate_all(4, 4);
    RayScores scores = score_ratings(answer_sheet, statements);
    std::string text = written_by([&] { write_ray_charts(out, scores); });
    EXPECT_EQ(chart_skeleton(text), expected);
}

TEST_F(ChartsTest, TextPrefacesAndViewParagraphsStandWhereTheyBelong) {
    // The exact ratings do not matter here: the searches below end at the label of the first row,
    // before any percentage.
    rate_all(3, 5);
    RayScores scores = score_ratings(answer_sheet, statements);
    std::string text = written_by([&] { write_ray_charts(out, scores); });

    std::string types_preface = written_by([&] {
        for (const char *paragraph : ray_types_paragraphs)
            write_paragraph(out, paragraph);
        write_wrapped(out, ray_types_list_intro);
        begin_list(out);
        for (const RayTypeItem &item : ray_type_items)
            write_list_item(out, item.colour, item.text);
        end_list(out);
    });
    std::string types_head    = "  TIPOS DE RAYO\n" + stars + "\n\n";
    EXPECT_NE(text.find(types_head + types_preface + " Tipos de Rayo ACTUALMENTE:\n"),
              std::string::npos);

    // Five paragraphs under the current view of the rays charts, one under the others.
    const char *titles[] = {"ACTUALMENTE", "ANTERIORMENTE",
                            "ACTUALMENTE y ANTERIORMENTE combinados",
                            "ANTERIORMENTE frente a ACTUALMENTE comparado",
                            "Diferencia de ANTERIORMENTE a ACTUALMENTE"};
    // View v has the paragraphs from first[v] up to, but not including, first[v + 1]: 0 to 4 for
    // the first view, then 5, 6, 7 and 8. The sixth entry closes the last range, so there must be
    // one more entry than there are views.
    const int first[]    = {0, 5, 6, 7, 8, 9};
    for (int v = 0; v < 5; v++) {
        std::string paragraphs = written_by([&] {
            for (int p = first[v]; p < first[v + 1]; p++)
                write_paragraph(out, rays_view_paragraphs[p]);
        });
        std::string title      = std::string(" Rayos ") + titles[v] + ":\n";
        EXPECT_NE(text.find(title + paragraphs + "Rayo 1"), std::string::npos) << titles[v];
        // The other families' views go straight from the title to the rows.
        EXPECT_NE(text.find(std::string(" Tipos de Rayo ") + titles[v] + ":\nRayo 1A"),
                  std::string::npos);
        EXPECT_NE(text.find(" Líneas de Rayo "_cp437 + std::string(titles[v]) + ":\nDura  L"),
                  std::string::npos);
    }
}

// The search moves on by one character after a hit, so overlapping matches count separately: three
// blanks in a row contain a pair of blanks twice.
int count_of(const std::string &text, const std::string &piece) {
    int n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        n++;
    return n;
}

TEST_F(ChartsTest, HtmlChartsHeadingsTitlesRowsAndGradients) {
    rate_all(4, 4);
    RayScores scores = score_ratings(answer_sheet, statements);
    out.form         = OutputForm::html;
    std::string html = written_by([&] { write_ray_charts(out, scores); });

    std::size_t rays  = html.find("<hr><h1>RAYOS</h1>\n");
    std::size_t types = html.find("<hr><h1>TIPOS DE RAYO</h1>\n");
    std::size_t lines = html.find("<hr><h1>L&#205;NEAS DE RAYO</h1>\n");
    // An absent heading gives npos, the largest value. If the types heading is absent, its
    // comparison with `lines` fails. If the lines heading is absent, the comparisons pass, but the
    // title search below starts at `lines` and then finds nothing.
    ASSERT_EQ(rays, 0u);
    ASSERT_LT(rays, types);
    ASSERT_LT(types, lines);
    EXPECT_NE(html.find("<b>&nbsp;L&#237;neas de Rayo&nbsp;ANTERIORMENTE frente a ACTUALMENTE "
                        "comparado:</b><br>\n",
                        lines),
              std::string::npos);
    // Rows: 7 + 7 + 7 + 14 + 7, twice that for the types, 2 + 2 + 2 + 4 + 2 for the lines.
    EXPECT_EQ(count_of(html, fixed), 42 + 84 + 12);
    EXPECT_EQ(count_of(html, "<li>"), 14);
    EXPECT_EQ(count_of(html, "<li><font color=\"#9900CC\"><b>R7B:</b> El Tipo Transformador y "
                             "Renovador de R7"),
              1);
    // Ray 6 rows at 50 percent, five per family view set (the difference is 0): the
    // rays chart once per view, types 6A and 6B twice. Each bar fades to #003aff.
    EXPECT_EQ(count_of(html, span("#003aff") + font("#003aff") + "&nbsp;</font></span>"), 15);
    // Counted through the background, which leaves out the labels of ray 6 rows: they have this
    // colour as text. The gradient leaves its start colour after the first cell, so one hit stands
    // for one bar.
    EXPECT_EQ(count_of(html, span("#ff3edf")), 15);
    EXPECT_EQ(
        count_of(html, span("Yellow") + font("Yellow") + rep("&nbsp;", 50) + "</font></span>"), 15);
    // A difference of 0 puts the indent at the full 50 cells in each row of the three difference
    // views; rows of the other views have no indent.
    EXPECT_EQ(count_of(html, white_indent(50)), 7 + 14 + 2);
}

// The chart texts speak of what each form shows: colours only where the HTML report has
// them, the bar letters only in the text report.
TEST_F(ChartsTest, EachFormDescribesItsOwnBars) {
    rate_all(4, 4);
    RayScores scores = score_ratings(answer_sheet, statements);
    std::string text = written_by([&] { write_ray_charts(out, scores); });
    out.form         = OutputForm::html;
    std::string html = written_by([&] { write_ray_charts(out, scores); });

    const char *colour_words[] = {"rojo", "azul", "verde", "amarillo", "naranja", "violeta"};
    for (const char *word : colour_words)
        EXPECT_EQ(text.find(word), std::string::npos) << word;
    const std::string line_letters = "la letra \"x\"";
    EXPECT_NE(text.find(line_letters), std::string::npos);
    EXPECT_EQ(html.find("letra"), std::string::npos);
    EXPECT_NE(html.find("la l&#237;nea dura aparece en rojo y la l&#237;nea suave en azul."),
              std::string::npos);
}

TEST(ChartTexts, TypeItemsOpenWithTheirLabelAndName) {
    struct Type {
        int colour;
        const char *opening;
    };
    // clang-format off
    const Type types[] = {
        {1, "~R1A:~ El Tipo Fuerte y Firme del primer rayo"},
        {1, "~R1B:~ El Tipo Destructivo del primer rayo"},
        {2, "~R2A:~ El Tipo Amor Puro de R2"},
        {2, "~R2B:~ El Tipo Sabiduría de R2"_cp437},
        {3, "~R3A:~ El Tipo Pensamiento Abstracto de R3"},
        {3, "~R3B:~ El Tipo Comercial y Activo de R3"},
        {4, "~R4A:~ El Tipo Armonía y Belleza de R4"_cp437},
        {4, "~R4B:~ El Tipo Dramático y Conflictivo de R4"_cp437},
        {5, "~R5A:~ El Tipo Analítico y Discriminativo de R5"_cp437},
        {5, "~R5B:~ El Tipo Mecánico e Inventivo de R5"_cp437},
        {6, "~R6A:~ El Tipo Devoto de R6"},
        {6, "~R6B:~ El Tipo Ardoroso y Ferviente de R6"},
        {7, "~R7A:~ El Tipo Altamente Organizado de R7"},
        {7, "~R7B:~ El Tipo Transformador y Renovador de R7"},
    };
    // clang-format on
    std::set<std::string> openings;
    // `types` is read with the same index and has fourteen entries, so raising `ray_type_count`
    // means extending that table as well.
    for (int i = 0; i < ray_type_count; i++) {
        const std::string text = ray_type_items[i].text;
        EXPECT_EQ(ray_type_items[i].colour, types[i].colour) << i + 1;
        ASSERT_EQ(text.rfind(types[i].opening, 0), 0u) << text;
        // A period ends the name; then 50 to 90 words give the type's gift, its risk and
        // how it grows.
        const std::string description = text.substr(std::strlen(types[i].opening));
        std::istringstream words_of(description);
        std::string word;
        // The first word read is the period alone, which shows that the name ends right after the
        // opening. It is taken off before the count starts and so is not one of the 50 to 90
        // words.
        words_of >> word;
        EXPECT_EQ(word, ".") << i + 1;
        int words = 0;
        while (words_of >> word)
            words++;
        EXPECT_GE(words, 50) << i + 1;
        EXPECT_LE(words, 90) << i + 1;
        // Read one after another, the fourteen blur into one text when their sentences
        // open with the same frame ("En la vida diaria ..."): every sentence of every
        // description begins with three words of its own.
        for (std::size_t at = description.find(". "); at != std::string::npos;
             at             = description.find(". ", at + 1)) {
            // A period with a blank after it ends a sentence. The first hit is the period after
            // the name, at position 0, so the description's first sentence is checked too; the
            // final period has no blank after it and opens nothing.
            std::istringstream sentence(description.substr(at + 2));
            std::string opening;
            for (int k = 0; k < 3 && sentence >> word; k++)
                opening += word + " ";
            // The set outlives the loop over the items, so a sentence is compared with those of
            // earlier items as well as with its own. `second` is false when the opening was
            // already there.
            EXPECT_TRUE(openings.insert(opening).second) << i + 1 << " repeats: " << opening;
        }
    }
}

TEST(ChartTexts, ParagraphsAreSingleWithBalancedMarkers) {
    std::vector<const char *> texts(std::begin(ray_types_paragraphs),
                                    std::end(ray_types_paragraphs));
    texts.insert(texts.end(), std::begin(rays_view_paragraphs), std::end(rays_view_paragraphs));
    texts.push_back(ray_types_list_intro);
    texts.push_back(ray_lines_paragraph);
    texts.push_back(ray_lines_drawing[0]);
    // Both drawing sentences are checked, as a report may use either. The size test at the end
    // adds one for the joining space and stays strictly below 2048, which leaves a byte for the
    // terminating zero.
    texts.push_back(ray_lines_drawing[1]);
    for (const RayTypeItem &item : ray_type_items)
        texts.push_back(item.text);
    for (const char *text : texts) {
        const std::string s = text;
        EXPECT_GT(s.size(), 40u) << s;
        EXPECT_EQ(s.find_first_of("\n<>"), std::string::npos) << s;
        // The marker opens and closes a stretch, as in "~R7B:~", which the HTML report shows in
        // bold. An odd count would mean that one stretch is left open.
        EXPECT_EQ(count_of(s, "~") % 2, 0) << s;
        EXPECT_EQ(count_of(s, "`") % 2, 0) << s;
        EXPECT_EQ(count_of(s, "  "), 0) << s;
    }
    EXPECT_NE(std::string(ray_types_paragraphs[0]).find("ORVA III"), std::string::npos);
    // The ray-lines preface is composed with either drawing sentence in 2048 bytes.
    for (const char *drawing : ray_lines_drawing)
        EXPECT_LT(std::strlen(ray_lines_paragraph) + 1 + std::strlen(drawing), 2048u);
}

} // namespace

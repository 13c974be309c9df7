// Breaking console lines at the terminal's width: a word that would pass the line's end
// moves to the next line whole, wherever the writes that carry it begin and end; narrow
// terminals and output that is no terminal are left alone; the cursor's place is known
// for the line that ends the program.
#include "platform/console_lines.h"
#include "support.h"
#include "text/cp437.h"

#include <string>
#include <vector>

namespace {

std::string shown;

void show(const char *bytes, std::size_t length) { shown.append(bytes, length); }

// Feeds the pieces as separate writes, then shows what is held, as a read would.
std::string broken(int width, const std::vector<std::string> &pieces) {
    shown.clear();
    LineBreaker line = {};
    for (const std::string &piece : pieces)
        break_lines(line, piece.data(), piece.size(), width, show);
    release_held(line, show);
    return shown;
}

std::string run(int length, char letter) { return std::string(length, letter); }

struct BreakCase {
    const char *name;
    int width;
    std::vector<std::string> pieces;
    std::string expected;
};

const std::string ranking_prompt =
    "Para usted ACTUALMENTE, cuál de las aspiraciones arriba indicadas es la más aplicable "
    "(1-14): "_cp437;

// clang-format off
const BreakCase break_cases[] = {
    {"ShortLineUnchanged",            80, {"Hola mundo\n"},                          "Hola mundo\n"},
    {"LastWordMovesToNextLine",       40, {run(35, 'a') + " bbbbbbbb\n"},            run(35, 'a') + "\nbbbbbbbb\n"},
    {"LineOfExactlyTheWidthStays",    40, {run(40, 'a') + "\n"},                     run(40, 'a') + "\n"},
    {"SpaceAfterAFullRowIsTheBreak",  40, {run(40, 'a') + " b\n"},                   run(40, 'a') + "\nb\n"},
    {"BreaksAtTheLastSpaceThatFits",  40, {"uno dos tres cuatro cinco seis siete ocho nueve diez once\n"},
                                          "uno dos tres cuatro cinco seis siete\nocho nueve diez once\n"},
    {"WordSplitAcrossWrites",         40, {run(35, 'a') + " bb", "bb", "bb\n"},     run(35, 'a') + "\nbbbbbb\n"},
    {"SpaceInItsOwnWrite",            40, {run(38, 'a'), " ", "bb\n"},               run(38, 'a') + "\nbb\n"},
    {"WordWiderThanTheRowComesWhole", 40, {"ab " + run(50, 'x') + " cd\n"},          "ab\n" + run(50, 'x') + " cd\n"},
    {"RowsAfterATerminalWrapCount",   40, {run(50, 'x') + " " + run(28, 'y') + " zz\n"},
                                          run(50, 'x') + " " + run(28, 'y') + "\nzz\n"},
    {"LeadingSpaceNeverAnEmptyLine",  40, {" " + run(45, 'a') + "\n"},               " " + run(45, 'a') + "\n"},
    {"IndentKeptOnEveryLine",         40, {"  " + run(30, 'a') + " " + run(10, 'b') + " " + run(20, 'c') + "\n"},
                                          "  " + run(30, 'a') + "\n  " + run(10, 'b') + " " + run(20, 'c') + "\n"},
    {"IndentAcrossWrites",            40, {" ", " " + run(30, 'a'), " " + run(10, 'b') + "\n"},
                                          "  " + run(30, 'a') + "\n  " + run(10, 'b') + "\n"},
    {"IndentEndsWithTheLine",         40, {"  x\n" + run(30, 'a') + " " + run(10, 'b') + "\n"},
                                          "  x\n" + run(30, 'a') + "\n" + run(10, 'b') + "\n"},
    {"HalfTheWidthNotRepeated",       40, {run(20, ' ') + run(15, 'a') + " " + run(10, 'b') + "\n"},
                                          run(20, ' ') + run(15, 'a') + "\n" + run(10, 'b') + "\n"},
    {"NoBreakRightAfterTheIndent",    40, {"  " + run(45, 'a') + "\n"},               "  " + run(45, 'a') + "\n"},
    {"PromptHeldUntilTheRead",        60, {ranking_prompt},
                                          "Para usted ACTUALMENTE, cuál de las aspiraciones arriba\n"
                                          "indicadas es la más aplicable (1-14): "_cp437},
    {"PromptAtEighty",                80, {ranking_prompt},
                                          "Para usted ACTUALMENTE, cuál de las aspiraciones arriba indicadas es la más\n"
                                          "aplicable (1-14): "_cp437},
    {"CodePage437BytesAreOneColumn",  40, {run(30, '\xA0') + " " + run(9, '\xA4') + "\n"},
                                          run(30, '\xA0') + " " + run(9, '\xA4') + "\n"},
    {"NarrowTerminalLeftAlone",       39, {run(35, 'a') + " bbbbbbbb\n"},            run(35, 'a') + " bbbbbbbb\n"},
    {"NoTerminalLeftAlone",           0,  {run(200, 'a') + " b\n"},                  run(200, 'a') + " b\n"},
};
// clang-format on

class BreakLines : public testing::TestWithParam<BreakCase> {};

TEST_P(BreakLines, BreaksBetweenWords) {
    EXPECT_EQ(broken(GetParam().width, GetParam().pieces), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BreakLines, testing::ValuesIn(break_cases),
                         [](const testing::TestParamInfo<BreakCase> &info) {
                             return std::string(info.param.name);
                         });

// The longest run of characters without a space in `row`.
std::size_t longest_word(const std::string &row) {
    std::size_t longest = 0, current = 0;
    for (char c : row) {
        current = c == ' ' ? 0 : current + 1;
        if (current > longest) longest = current;
    }
    return longest;
}

TEST(BreakLines, BreaksOnlySpacesAndOnlyWhereTheNextWordDoesNotFit) {
    // Random words at random widths: the output is the text with some spaces turned
    // into line breaks; a row is wider than the terminal only when a word is, and a
    // row with no such word ends where its next word would not have fitted.
    std::srand(5);
    for (int round = 0; round < 200; round++) {
        std::string text;
        int words = 1 + std::rand() % 60;
        for (int w = 0; w < words; w++)
            text += run(1 + std::rand() % 70, static_cast<char>('a' + w % 26)) +
                    (std::rand() % 9 == 0 ? "\n" : " ");
        int width       = 40 + std::rand() % 60;
        std::string out = broken(width, {text});
        ASSERT_EQ(out.size(), text.size()) << "width " << width;
        for (std::size_t k = 0; k < text.size(); k++)
            if (out[k] != text[k]) {
                ASSERT_TRUE(out[k] == '\n' && text[k] == ' ') << k;
            }
        std::size_t start = 0;
        while (start < out.size()) {
            std::size_t end = out.find('\n', start);
            if (end == std::string::npos) end = out.size();
            std::string row = out.substr(start, end - start);
            start           = end + 1;
            if (static_cast<int>(longest_word(row)) > width) continue;
            EXPECT_LE(static_cast<int>(row.size()), width) << row;
            // A break the program made (not one of the text's own) stands for a space.
            if (end == out.size() || text[end] != ' ') continue;
            std::size_t next_end = out.find_first_of(" \n", start);
            if (next_end == std::string::npos) next_end = out.size();
            int next_word = static_cast<int>(next_end - start);
            EXPECT_GT(static_cast<int>(row.size()) + 1 + next_word, width) << row;
        }
    }
}

// What the terminal gets in UTF-8 is counted in characters: an accented letter takes
// two bytes but one column, also when its bytes come in two writes.
TEST(BreakLines, Utf8CharactersAreOneColumn) {
    std::string a30, n9;
    for (int k = 0; k < 30; k++)
        a30 += "\xC3\xA1";
    for (int k = 0; k < 9; k++)
        n9 += "\xC3\xB1";
    for (const auto &[pieces, expected] : {
             std::pair<std::vector<std::string>, std::string>{{a30 + " " + n9 + "\n"},
                                                              a30 + " " + n9 + "\n"                                              },
             {{a30 + " " + n9 + "x\n"},            a30 + "\n" + n9 + "x\n"       },
             {{a30 + " \xC3", "\xB1" + n9 + "\n"}, a30 + "\n\xC3\xB1" + n9 + "\n"},
    }) {
        shown.clear();
        LineBreaker line = {};
        line.utf8        = true;
        for (const std::string &piece : pieces)
            break_lines(line, piece.data(), piece.size(), 40, show);
        EXPECT_EQ(shown, expected);
    }
}

TEST(BreakLines, KnowsWhereTheCursorStands) {
    shown.clear();
    LineBreaker line = {};
    EXPECT_TRUE(at_line_start(line));
    break_lines(line, "Prompt: ", 8, 80, show);
    EXPECT_FALSE(at_line_start(line));
    // The echo of a typed line and its Enter brings the cursor back to the start; a
    // read shows the held space of the prompt first.
    release_held(line, show);
    note_typed_line(line, true, true);
    EXPECT_TRUE(at_line_start(line));
    break_lines(line, "Prompt: ", 8, 80, show);
    // Typed lines without an echo leave the cursor after the prompt.
    note_typed_line(line, false, true);
    EXPECT_FALSE(at_line_start(line));
    break_lines(line, "\n", 1, 80, show);
    EXPECT_TRUE(at_line_start(line));
    // Typed characters whose line break never came.
    note_typed_line(line, true, false);
    EXPECT_FALSE(at_line_start(line));
    // A word held back counts: the line is not empty.
    break_lines(line, "\nword", 5, 80, show);
    EXPECT_FALSE(at_line_start(line));
}

} // namespace

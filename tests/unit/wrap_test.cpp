// The console printer of item texts: tags shown as asterisks, lines of 77 characters
// indented by two spaces, later lines of ranking entries one column further in.
#include "interview/items.h"
#include "support.h"

#include <cstring>

namespace {

// The text is copied into a local array, so whatever print_wrapped does to its characters cannot
// reach the caller's string. The text may have at most 1023 characters, since the copy and its
// terminator share the 1024 bytes.
std::string wrapped(const std::string &text, WrapIndent indent) {
    char buffer[1024];
    std::strcpy(buffer, text.c_str());
    return captured_output([&] { print_wrapped(buffer, indent); });
}

// A run without spaces offers no place to cut, so in the cases below the break depends on the
// run's length alone.
std::string word_run(int length, char letter) { return std::string(length, letter); }

struct WrapCase {
    const char *name;
    std::string text;
    WrapIndent indent;
    std::string expected;
};

// Widths count text without the indent, and a tag counts as the one asterisk it becomes. The
// hanging case traces the rules: 70 letters stand alone because 70 + 1 + 74 passes 77, the 74 fit
// in a later line of 75, and the 76 after them are split into 75 and 1. The run of 160 gives 77,
// 77 and 6.
const WrapCase wrap_cases[] = {
    {"short text is one line",                    "Hola mundo",                   WrapIndent::Even,                                       "  Hola mundo\n"},
    {"tags become asterisks",                     "Es <i>muy</i> claro, </i>no?", WrapIndent::Even,
     "  Es *muy* claro, *no?\n"},
    {"exactly 77 characters stay whole",          word_run(77,                    'a'),                                                   WrapIndent::Even,
     "  " + word_run(77, 'a') + "\n"},
    {"a space just past the limit cuts there",                                word_run(77,                                                              'a') + " bb",                                                                             WrapIndent::Even,
     "  " + word_run(77, 'a') + "\n  bb\n"},
    {"the cut goes back to the last space",                           word_run(70,                                                          'a') + " " + word_run(10,                                                                                               'b'),
     WrapIndent::Even, "  " + word_run(70, 'a') + "\n  " + word_run(10, 'b') + "\n"},
    {"a hanging indent sets later lines in by three and cuts them at 75",
     word_run(70,'a') + " " + word_run(74,'b') + " " + word_run(76,'c'), WrapIndent::Hanging,
     "  " + word_run(70, 'a') + "\n   " + word_run(74, 'b') + "\n   " +
         word_run(76, 'c').substr(0, 75) + "\n   c\n"},
    {"an even indent cuts later lines at 77 too",                word_run(70,                                   'a') + " " + word_run(77,                                                                                         'b'),
     WrapIndent::Even, "  " + word_run(70, 'a') + "\n  " + word_run(77, 'b') + "\n"},
    {"a run without spaces is broken at the limit",                   word_run(160,                                                                       'x'),                                                                                                                                                                                                                   WrapIndent::Even,
     "  " + word_run(77, 'x') + "\n  " + word_run(77, 'x') + "\n  xxxxxx\n"},
    {"a tag cut short by the end does not read past it",               "abc<i",                          WrapIndent::Even,                                                                   "  abc*\n"},
    {"a closing tag cut short", "abc</",     WrapIndent::Even, "  abc*\n"},
};

class PrintWrapped : public FreshState, public testing::WithParamInterface<WrapCase> {};

TEST_P(PrintWrapped, LaysOutTheText) {
    EXPECT_EQ(wrapped(GetParam().text, GetParam().indent), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintWrapped, testing::ValuesIn(wrap_cases),
                         NamedBy<&WrapCase::name>());

// Undoes the wrapping of each statement and compares the result with the statement itself. This
// holds only if each cut dropped exactly one space, so a word broken in the middle would also fail
// here.
TEST_F(FreshState, EveryStatementShowsWithinSeventyNineColumnsAndLosesNoWord) {
    for (int i = 0; i < statement_count; i++) {
        std::string out = wrapped(statements[i].text, WrapIndent::Even);
        std::string rejoined;
        size_t start = 0;
        while (start < out.size()) {
            // Relies on each row ending in a line feed, the last one included.
            size_t end      = out.find('\n', start);
            std::string row = out.substr(start, end - start);
            EXPECT_LE(row.size(), 79u) << "statement " << i + 1;
            // Searching backwards from position 0 can match only at position 0, so this checks
            // that the row starts with the indent.
            EXPECT_EQ(row.rfind("  ", 0), 0u);
            // Puts back the space that the cut removed; the first row has none before it.
            if (!rejoined.empty()) rejoined += ' ';
            rejoined.append(row, 2, std::string::npos);
            start = end + 1;
        }
        std::string plain;
        for (const char *c = statements[i].text; *c; c++) {
            if (*c == '<') {
                plain += '*';
                // The loop's own step adds one more, so a closing tag moves on by four characters
                // and an opening tag by three.
                c += c[1] == '/' ? 3 : 2;
            } else {
                plain += *c;
            }
        }
        EXPECT_EQ(rejoined, plain) << "statement " << i + 1;
    }
}

} // namespace

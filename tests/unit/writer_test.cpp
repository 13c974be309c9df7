// Tests of the output writer: what each operation writes in text, Latin-1, UTF-8 and
// HTML mode, the line wrapping, the colour texts and gradient, and the console path.
#include "model/state.h"
#include "output/writer.h"
#include "support.h"
#include "text/cp437.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Points the writer at a stream whose every byte can be read back.
class WriterTest : public testing::Test {
  protected:
    void SetUp() override {
        reset_program_state();
        ASSERT_NE(stream_.file(), nullptr);
        program_state.sink = stream_.file();
    }

    void TearDown() override {
        program_state.sink = stdout;
        reset_program_state();
    }

    std::string output() { return stream_.text(); }

  private:
    ReadableStream stream_;
};

enum Mode { TEXT, LATIN1, UTF8, HTML, HTML_LATIN1 };

struct WriterCase {
    const char *name;
    Mode mode;
    std::string expected;
    void (*write)();
};

WriterCase row(const char *name, Mode mode, std::string expected, void (*write)()) {
    return {name, mode, std::move(expected), write};
}

const std::string stars(79, '*');
const std::string font_tag_open = "<font color=\"";

std::string font(const char *colour) { return font_tag_open + colour + "\">"; }
std::string span(const char *colour) {
    return std::string("<span style=\"background-color:") + colour + "\">";
}

void wrap(const std::string &text) { write_wrapped(text.c_str()); }

// `count` blank cells framed as `begin_bar_color` frames them.
std::string html_bar(const char *colour, int count) {
    std::string cells;
    for (int i = 0; i < count; i++)
        cells += "&nbsp;";
    return span(colour) + font(colour) + cells + "</font></span>";
}
// The white indent before a difference bar in HTML.
std::string white_indent(int cells) {
    std::string indent;
    for (int i = 0; i < cells; i++)
        indent += "&nbsp;";
    return font("White") + indent + "</font>";
}

const WriterCase writer_cases[] = {
    // write_text, HTML: spaces, escapes, tags, markers, references.
    row("HtmlLeadingSpace", HTML, "&nbsp;Total", [] { write_text(" Total"); }),
    row("HtmlTwoSpaces", HTML, "a&nbsp; b", [] { write_text("a  b"); }),
    row("HtmlSingleSpacesKept", HTML, "a b ", [] { write_text("a b "); }),
    row("HtmlThreeSpaces", HTML, "&nbsp;&nbsp; ", [] { write_text("   "); }),
    row("HtmlEscapes", HTML, "R&amp;D &quot;x&quot; <i>y</i>",
        [] { write_text("R&D \"x\" <i>y</i>"); }),
    row("HtmlBoldMarker", HTML, "<b>R1A:</b>", [] { write_text("~R1A:~"); }),
    row("HtmlItalicMarker", HTML, "<i>demasiado elevada</i>",
        [] { write_text("`demasiado elevada`"); }),
    row("HtmlSwitchesStartOffEachCall", HTML, "<b>a<b>b<i>c",
        [] {
            write_text("~a");
            write_text("~b`c");
        }),
    row("HtmlReferences", HTML, "&#241;&#225;&#9617;&#160;",
        [] { write_text("\xA4\xA0\xB0\xFF"); }),
    row("HtmlBeatsLatin1", HTML_LATIN1, "&#241;", [] { write_text("ñ"_cp437); }),

    // write_text, text mode.
    row("TextMarkersVanish", TEXT, "R1A: x", [] { write_text("~R1A:~ `x`"); }),
    row("TextNothingEscaped", TEXT, "  a & \"b\" <Entrar> <b>",
        [] { write_text("  a & \"b\" <Entrar> <b>"); }),
    // The italic tags of the statements show as the console shows them.
    row("TextItalicTagsBecomeAsterisks", TEXT, "mucho *escuchando* a <i",
        [] { write_text("mucho <i>escuchando</i> a <i"); }),
    row("Latin1ItalicTags", LATIN1, "más *entender*"_latin1,
        [] { write_text("más <i>entender</i>"_cp437); }),
    row("Utf8ItalicTags", UTF8, "*yo*", [] { write_text("<i>yo</i>"); }),
    row("TextCp437Unchanged", TEXT, "Español"_cp437, [] { write_text("Español"_cp437); }),
    row("Latin1Letters", LATIN1, "Español á¿&"_latin1, [] { write_text("~Español~ á¿&"_cp437); }),
    row("Latin1LowByteOfWideCharacters", LATIN1, std::string("\x91\0", 2),
        [] { write_text("\xB0\xC4"); }),
    // UTF-8 keeps every character, the box lines that Latin-1 lacks included.
    row("Utf8Letters", UTF8, "Espa\xC3\xB1ol \xC3\xA1\xC2\xBF& \xE2\x96\x91\xE2\x94\x80\xC2\xA0",
        [] { write_text("~Espa\xA4ol~ \xA0\xA8& \xB0\xC4\xFF"); }),
    row("Utf8TypedTextMarkersDropped", UTF8,
        "a\xC3\xB1"
        "b<i>",
        [] { write_typed_text("~añ`b<i>"_cp437); }),

    // Line ends.
    row("TextEndLine", TEXT, "\n", [] { end_line(); }),
    row("HtmlEndLine", HTML, "<br>\n", [] { end_line(); }),
    row("HtmlWriteLine", HTML, "a&amp;b<br>\n", [] { write_line("a&b"); }),
    row("TextWriteLine", TEXT, "a\n", [] { write_line("~a~"); }),
    row("HtmlBoldLine", HTML, "<b><b>x</b> y</b><br>\n", [] { write_bold_line("~x~ y"); }),
    row("TextBoldLine", TEXT, "x y\n", [] { write_bold_line("~x~ y"); }),

    // write_repeat.
    row("HtmlRepeatSpaceOnce", HTML, "&nbsp;", [] { write_repeat(' ', 1); }),
    row("HtmlRepeatSpaceThrice", HTML, "&nbsp;&nbsp;&nbsp;", [] { write_repeat(' ', 3); }),
    row("RepeatZeroOrLessWritesNothing", HTML, "",
        [] {
            write_repeat(' ', 0);
            write_repeat('x', -2);
        }),
    row("HtmlRepeatLetter", HTML, "xxx", [] { write_repeat('x', 3); }),
    row("TextRepeatLetter", TEXT, "xxx", [] { write_repeat('x', 3); }),
    row("TextRepeatSpace", TEXT, "   ", [] { write_repeat(' ', 3); }),
    row("RepeatNeverConverts", HTML, "&&ññ"_cp437,
        [] {
            write_repeat('&', 2);
            write_repeat('\xA4', 2);
        }),
    row("TextRepeatLongRun", TEXT, std::string(150, '*'), [] { write_repeat('*', 150); }),

    // Colour texts.
    row("GreyColour", HTML, font("#808080"), [] { begin_color(-128); }),
    row("DarkGreyColour", HTML, font("#202020"), [] { begin_color(-32); }),
    row("ColourNumberZero", HTML, font("Black"), [] { begin_color(0); }),
    row("ColourNumberKeptAsWritten", HTML, font("#9900CC"), [] { begin_color(7); }),
    row("GreyBackground", HTML, span("#c0c0c0"), [] { begin_background(-192); }),
    row("PackedRay6", HTML, font("#ff3edf"), [] { begin_color(0xDF3EFF); }),
    row("PackedBlueBackground", HTML, span("#003aff"), [] { begin_background(0xFF3A00); }),
    row("PackedSmallest", HTML, font("#0a0000"), [] { begin_color(10); }),
    row("OutOfRangeClampsToWhite", HTML, font("#ffffff") + font("#ffffff"),
        [] {
            begin_color(-300);
            begin_color(0x1234567);
        }),
    row("BarColour4IsYellow", HTML, span("Yellow") + font("Yellow"), [] { begin_bar_color(4); }),
    row("BarColour9IsYellow", HTML, span("Yellow") + font("Yellow"), [] { begin_bar_color(9); }),
    row("BarColour3", HTML, span("#008000") + font("#008000"), [] { begin_bar_color(3); }),
    row("HtmlClosersAndBlocks", HTML,
        "</font></span></font></span><b></b><font face=\"Courier\">\n</font><ul></ul>",
        [] {
            end_bar_color();
            end_color();
            end_background();
            begin_bold();
            end_bold();
            begin_fixed();
            end_fixed();
            begin_list();
            end_list();
        }),
    row("TextColourBoldFixedWriteNothing", TEXT, "",
        [] {
            begin_color(3);
            begin_background(-128);
            begin_bar_color(4);
            end_bar_color();
            end_background();
            end_color();
            begin_bold();
            end_bold();
            begin_fixed();
            end_fixed();
        }),
    row("TextListBreaks", TEXT, "\n\n",
        [] {
            begin_list();
            end_list();
        }),

    // write_wrapped, write_paragraph, write_list_item.
    row("TextWrapEmpty", TEXT, "\n", [] { write_wrapped(""); }),
    row("HtmlWrapEmpty", HTML, "<br>\n", [] { write_wrapped(""); }),
    row("TextWrap79IsOneLine", TEXT, std::string(79, 'a') + "\n",
        [] { wrap(std::string(79, 'a')); }),
    row("TextWrap80thIsSpace", TEXT, std::string(79, 'a') + "\n\n",
        [] { wrap(std::string(79, 'a') + " "); }),
    row("TextWrapDropsOnlyTheBreakingSpace", TEXT, std::string(78, 'a') + " \nb\n",
        [] { wrap(std::string(78, 'a') + "  b"); }),
    row("TextWrapMarkersCountForWidth", TEXT, std::string(76, 'a') + "\nbc\n",
        [] { wrap("~" + std::string(76, 'a') + " bc"); }),
    row("TextWrapTagIsOneColumn", TEXT, "*" + std::string(77, 'a') + "*\nb\n",
        [] { wrap("<i>" + std::string(77, 'a') + "</i> b"); }),
    row("HtmlWrapKeepsTags", HTML, "<i>a</i> b<br>\n", [] { wrap("<i>a</i> b"); }),
    row("TextWrapRunWithoutSpace", TEXT,
        "x\n" + std::string(79, 'a') + "\n" + std::string(21, 'a') + "\n",
        [] { wrap("x " + std::string(100, 'a')); }),
    row("TextWrapIgnoresSpaceAtLineStart", TEXT,
        " " + std::string(78, 'a') + "\n" + std::string(22, 'a') + "\n",
        [] { wrap(" " + std::string(100, 'a')); }),
    row("HtmlWrapIsOneLine", HTML, std::string(60, 'a') + " " + std::string(60, 'b') + "<br>\n",
        [] { wrap(std::string(60, 'a') + " " + std::string(60, 'b')); }),
    row("TextParagraph", TEXT, "Hola\n\n", [] { write_paragraph("Hola"); }),
    row("HtmlParagraph", HTML, "Hola<br>\n<br>\n", [] { write_paragraph("Hola"); }),
    row("HtmlListItem", HTML, "<li>" + font("#008000") + "Uno &amp; dos<br>\n</font>",
        [] { write_list_item(3, "Uno & dos"); }),
    row("TextListItem", TEXT, "Uno\n", [] { write_list_item(3, "Uno"); }),

    // write_heading: a report's title is Latin-1, a console title code page 437; no
    // marker or markup in it is interpreted.
    row("TextHeading", TEXT, stars + "\n  RAYOS\n" + stars + "\n\n",
        [] { write_heading("RAYOS"); }),
    row("ConsoleHeadingUnconverted", TEXT, stars + "\n  MáS\n"_cp437 + stars + "\n\n",
        [] { write_heading("MáS"_cp437); }),
    row("HtmlHeading", HTML, "<hr><h1>RAYOS</h1>\n", [] { write_heading("RAYOS"); }),
    row("HtmlHeadingLatin1AsReferences", HTML,
        "<hr><h1>INFORMACI&#211;N L&#205;NEAS M&#193;S & \"~\"</h1>\n",
        [] { write_heading("INFORMACIÓN LÍNEAS MÁS & \"~\""_latin1); }),
    row("Latin1HeadingUnconverted", LATIN1, stars + "\n  LÍNEAS\n"_latin1 + stars + "\n\n",
        [] { write_heading("LÍNEAS"_latin1); }),
    row("Utf8HeadingFromLatin1", UTF8,
        stars + "\n  INFORMACI\xC3\x93N L\xC3\x8DNEAS M\xC3\x81S\n" + stars + "\n\n",
        [] { write_heading("INFORMACIÓN LÍNEAS MÁS"_latin1); }),

    // write_format: printf-style, bytes unchanged in every mode.
    row("HtmlFormatUnconverted", HTML, "  7|-12| 3.14%|ñ& ~"_cp437,
        [] { write_format("%3d|%d|%5.2f%%|%s", 7, -12, 3.14159, "ñ& ~"_cp437); }),
    row("Latin1FormatUnconverted", LATIN1, "ñ"_cp437, [] { write_format("%s", "ñ"_cp437); }),
    row("FormatLongerThanAnyBuffer", TEXT, "<" + std::string(10000, 'z') + ">",
        [] { write_format("<%s>", std::string(10000, 'z').c_str()); }),

    // Chart bars: letters by row parity in text, where ray 6 has no gradient.
    row("TextBarLetterByRow", TEXT, "xxxoo",
        [] {
            write_bar(1, 3);
            write_bar(6, 2);
        }),
    row("HtmlBarOfNegativeCountDrawsItsMagnitude", HTML, html_bar("#008000", 2),
        [] { write_bar(3, -2); }),
    // -7.9 is -7 whole percent, and -7 / 2 cells is -3, not -4.
    row("TextDecreaseCellsTruncateTowardZero", TEXT, std::string(22, ' ') + "xxx|",
        [] { write_difference_bar(3, bar_cells(-7.9f)); }),
    row("HtmlPercentCellsTruncate", HTML, html_bar("#008000", 2) + html_bar("#008000", 0),
        [] {
            write_bar(3, bar_cells(2.99f));
            write_bar(3, bar_cells(-0.99f));
        }),
    row("HtmlDifferenceZero", HTML, white_indent(50) + html_bar("#191970", 0) + white_indent(50),
        [] {
            write_difference_bar(2, 0);
            write_difference_bar(6, 0);
        }),
    row("HtmlDecreasePastLeftEdgeStartsAtEdge", HTML, white_indent(0) + html_bar("Yellow", 53),
        [] { write_difference_bar(4, bar_cells(-53.5f)); }),
    row("TextDecreasePastLeftEdgeMovesMarker", TEXT, std::string(27, 'o') + "|",
        [] { write_difference_bar(2, bar_cells(-54.0f)); }),
};

// Keeps test listings readable: a case shows as its name, not as raw bytes.
void PrintTo(const WriterCase &c, std::ostream *os) { *os << c.name; }

class WriterCaseTest : public WriterTest, public testing::WithParamInterface<WriterCase> {};

TEST_P(WriterCaseTest, WritesExactBytes) {
    const WriterCase &c       = GetParam();
    program_state.html_mode   = c.mode == HTML || c.mode == HTML_LATIN1;
    program_state.latin1_mode = c.mode == LATIN1 || c.mode == HTML_LATIN1;
    program_state.utf8_mode   = c.mode == UTF8;
    c.write();
    EXPECT_EQ(output(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Writer, WriterCaseTest, testing::ValuesIn(writer_cases),
                         [](const testing::TestParamInfo<WriterCase> &info) {
                             return std::string(info.param.name);
                         });

std::vector<std::string> split_lines(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// A long paragraph of single-spaced words: every line fits, every line is as full as
// the rule allows (the next word would have reached column 80), and joining the lines
// with one space gives the text back, so no character is lost.
TEST_F(WriterTest, LongParagraphWrapsGreedilyAt79) {
    std::string text;
    unsigned seed = 12345;
    for (int w = 0; w < 300; w++) {
        seed = seed * 1103515245u + 12345u;
        if (w > 0) text += ' ';
        text += std::string(1 + (seed >> 16) % 14, static_cast<char>('a' + w % 26));
    }
    write_wrapped(text.c_str());
    std::string written = output();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), '\n');

    std::vector<std::string> lines = split_lines(written);
    ASSERT_GT(lines.size(), 10u);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); i++) {
        EXPECT_LE(lines[i].size(), 79u) << "line " << i;
        if (i + 1 < lines.size()) {
            std::size_t next_word = lines[i + 1].find(' ');
            if (next_word == std::string::npos) next_word = lines[i + 1].size();
            EXPECT_GE(lines[i].size() + 1 + next_word, 80u) << "line " << i << " broke early";
        }
        joined += (i ? " " : "") + lines[i];
    }
    EXPECT_EQ(joined, text);
}

// The ray-6 bar: each cell's colour comes from blend_color and shows as a colour text.
TEST_F(WriterTest, Ray6GradientColourTexts) {
    program_state.html_mode = true;
    for (int m = 0; m < 5; m++)
        begin_color(blend_color(0xDF3EFF, 0xFF3A00, m, 4));
    begin_color(blend_color(0xDF3EFF, 0xFF3A00, 0, 0)); // a bar of one cell
    EXPECT_EQ(output(), font("#ff3edf") + font("#c03de7") + font("#803cef") + font("#403bf7") +
                            font("#003aff") + font("#ff3edf"));
}

TEST(BlendColor, ChannelArithmetic) {
    struct {
        int from, to, step, steps, expected;
    } cases[] = {
        {0xDF3EFF, 0xFF3A00, 0, 4,  0xDF3EFF}, // step 0 is `from`
        {0xDF3EFF, 0xFF3A00, 4, 4,  0xFF3A00}, // step = steps is `to`
        {0x0000FF, 0x000000, 1, 2,  0x000080}, // 255 - 127.5 truncates toward zero: 128
        {0x000000, 0x0000FF, 1, 2,  0x00007F}, // 0 + 127.5 truncates to 127
        {0x0000FF, 0xFF0000, 1, 2,  0x7F0080}, // channels blend independently
        {0x102030, 0x405060, 1, 0,  0x405060}, // steps 0 behaves as 1
        {0x102030, 0x405060, 0, -3, 0x102030}, // so does a negative count
    };
    for (const auto &c : cases)
        EXPECT_EQ(blend_color(c.from, c.to, c.step, c.steps), c.expected)
            << std::hex << c.from << " -> " << c.to << " step " << std::dec << c.step << "/"
            << c.steps;
}

// On standard output the bytes go through the console layer: UTF-8 for a terminal,
// unchanged when ORVA3_CONSOLE=cp437.
class WriterConsoleTest : public testing::Test {
  protected:
    void SetUp() override {
        reset_program_state();
        const char *mode = std::getenv("ORVA3_CONSOLE");
        had_mode_        = mode != nullptr;
        if (mode) saved_mode_ = mode;
    }

    void TearDown() override {
        if (had_mode_)
            set_variable("ORVA3_CONSOLE", saved_mode_.c_str());
        else
            unset_variable("ORVA3_CONSOLE");
        reset_program_state();
    }

    // Runs `write` with the console in `mode` (nullptr: unset) and returns what reached
    // standard output.
    static std::string capture(const char *mode, void (*write)()) {
        if (mode)
            set_variable("ORVA3_CONSOLE", mode);
        else
            unset_variable("ORVA3_CONSOLE");
        std::fflush(stdout);
        testing::internal::CaptureStdout();
        write();
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }

  private:
    bool had_mode_ = false;
    std::string saved_mode_;
};

TEST_F(WriterConsoleTest, OutputPassesThroughConsole) {
    struct {
        const char *mode;
        void (*write)();
        std::string expected;
    } cases[] = {
#ifndef _WIN32  // on Windows a stream that is no console window takes the bytes unchanged
        {nullptr, [] { write_text("Español"_cp437); },    "Espa\xC3\xB1ol"          },
        {nullptr, [] { write_format("%s!", "á"_cp437); }, "\xC3\xA1!"               },
        {nullptr, [] { write_repeat('\xB0', 2); },         "\xE2\x96\x91\xE2\x96\x91"},
        {nullptr, [] { write_wrapped("¿Qué?"_cp437); },  "\xC2\xBFQu\xC3\xA9?\n"   },
#endif
        {"cp437", [] { write_text("Español"_cp437); },    "Español"_cp437          },
        {"cp437", [] { write_format("%s!", "á"_cp437); }, "á!"_cp437               },
    };
    for (const auto &c : cases)
        EXPECT_EQ(capture(c.mode, c.write), c.expected) << (c.mode ? c.mode : "(unset)");
}

} // namespace

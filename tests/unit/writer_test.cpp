// Tests of the output writer: what each operation writes in text, Latin-1, UTF-8,
// HTML and page form, the line wrapping, the colour texts and gradient, and the console path.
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
    // A fatal failure in SetUp keeps the test body from running, so no writer is ever made on a
    // null stream.
    void SetUp() override { ASSERT_NE(stream_.file(), nullptr); }

    // A writer of `form` and `characters` on the stream.
    Writer writer(OutputForm form, CharacterSet characters = CharacterSet::cp437) {
        // Every writer made here shares the fixture's one stream, so the output of several writers
        // lands there in the order of the calls. The stream belongs to the fixture, which must
        // outlive them.
        return {stream_.file(), form, characters};
    }

    std::string output() { return stream_.text(); }

  private:
    // GoogleTest builds a new fixture object for each test, so each starts with a stream of its
    // own.
    ReadableStream stream_;
};

// The values index the array of writers in WritesExactBytes, so both lists must keep the same
// order. A mode added here needs its writer at the same place there.
enum Mode { TEXT, LATIN1, UTF8, HTML, HTML_LATIN1, PAGE };

// The write member is a plain function pointer, so a case's lambda cannot capture anything. What
// it writes has to be spelled out inside it, or come from objects at namespace scope.
struct WriterCase {
    const char *name;
    Mode mode;
    std::string expected;
    void (*write)(const Writer &out);
};

WriterCase row(const char *name, Mode mode, std::string expected,
               void (*write)(const Writer &out)) {
    return {name, mode, std::move(expected), write};
}

// Objects at namespace scope in one source file are initialised in the order of their definitions.
// This string and the next must therefore stay above writer_cases, whose rows use them while the
// table is being built.
const std::string stars(79, '*');
const std::string font_tag_open = "<font color=\"";

// The colour is the literal text expected in the tag, a name such as Yellow or a form such as
// #808080, so a case also fixes the spelling and letter case that the writer chooses.
std::string font(const char *colour) { return font_tag_open + colour + "\">"; }
std::string span(const char *colour) {
    return std::string("<span style=\"background-color:") + colour + "\">";
}

// Lets the cases build long texts as std::string, although write_wrapped takes a C string. The
// text lives until the call returns.
void wrap(const Writer &out, const std::string &text) { write_wrapped(out, text.c_str()); }

// `count` blank cells framed as `begin_bar_color` frames them.
std::string html_bar(const char *colour, int count) {
    // The background span is outside and the font tag inside, closed in reverse order. A count of
    // 0 still gives both pairs of tags with nothing between them, which the zero-length bar cases
    // rely on.
    std::string cells;
    for (int i = 0; i < count; i++)
        cells += "&nbsp;";
    return span(colour) + font(colour) + cells + "</font></span>";
}
// The white indent before a difference bar in HTML.
std::string white_indent(int cells) {
    // With 0 cells the font tags remain around nothing, as HtmlDecreasePastLeftEdgeStartsAtEdge
    // expects.
    std::string indent;
    for (int i = 0; i < cells; i++)
        indent += "&nbsp;";
    return font("White") + indent + "</font>";
}

// Each row holds one or more calls and the exact bytes they must leave. In the HTML rows a space
// becomes a reference when it opens the text or another space follows it: two spaces between
// letters give one reference and one plain space, while single spaces, even at the end, stay
// plain. The page rows keep their spaces as they are.
const WriterCase writer_cases[] = {
    // write_text, HTML: spaces, escapes, tags, markers, references.
    row("HtmlLeadingSpace", HTML, "&nbsp;Total",
        [](const Writer &out) { write_text(out, " Total"); }),
    row("HtmlTwoSpaces", HTML, "a&nbsp; b", [](const Writer &out) { write_text(out, "a  b"); }),
    row("HtmlSingleSpacesKept", HTML, "a b ", [](const Writer &out) { write_text(out, "a b "); }),
    row("HtmlThreeSpaces", HTML, "&nbsp;&nbsp; ",
        [](const Writer &out) { write_text(out, "   "); }),
    row("HtmlEscapes", HTML, "R&amp;D &quot;x&quot; <i>y</i>",
        [](const Writer &out) { write_text(out, "R&D \"x\" <i>y</i>"); }),
    row("HtmlBoldMarker", HTML, "<b>R1A:</b>",
        [](const Writer &out) { write_text(out, "~R1A:~"); }),
    row("HtmlItalicMarker", HTML, "<i>demasiado elevada</i>",
        [](const Writer &out) { write_text(out, "`demasiado elevada`"); }),
    row("HtmlSwitchesStartOffEachCall", HTML, "<b>a<b>b<i>c",
        [](const Writer &out) {
            // Two calls show that the marker switches are not carried over. The first leaves bold
            // open, yet the tilde of the second opens bold again instead of closing it. Nothing
            // closes the tags at the end either, unlike in the page form, where PageLeftOpen
            // expects the closers.
            write_text(out, "~a");
            write_text(out, "~b`c");
        }),
    row("HtmlReferences", HTML, "&#241;&#225;&#9617;&#160;",
        [](const Writer &out) { write_text(out, "\xA4\xA0\xB0\xFF"); }),
    row("HtmlBeatsLatin1", HTML_LATIN1, "&#241;",
        [](const Writer &out) { write_text(out, "ñ"_cp437); }),

    // write_text, page: spaces fold, markup other than the italic tags is escaped,
    // control characters but the line feed vanish, and what is left open is closed.
    row("PageBoldAndItalic", PAGE, "<b>negrita</b> y <i>cursiva</i>",
        [](const Writer &out) { write_text(out, "~negrita~ y `cursiva`"); }),
    row("PageLiteralTags", PAGE, "<i>entender</i> &lt;b&gt;",
        [](const Writer &out) { write_text(out, "<i>entender</i> <b>"); }),
    row("PageEscapes", PAGE, "a &amp; &quot;b&quot; &gt; c",
        [](const Writer &out) { write_text(out, "a & \"b\" > c"); }),
    row("PageAccents", PAGE, "&#225;rbol, ni&#241;o, &#191;qu&#233;?",
        [](const Writer &out) { write_text(out, "árbol, niño, ¿qué?"_cp437); }),
    row("PageLeftOpen", PAGE, "<b>abierta <i>y <i>m&#225;s</i></b>",
        [](const Writer &out) { write_text(out, "~abierta `y <i>más"_cp437); }),
    row("PageSpacesFold", PAGE, "  a  b ", [](const Writer &out) { write_text(out, "  a  b "); }),
    row("PageControlCharacters", PAGE, "ab\nc",
        [](const Writer &out) { write_text(out, "a\tb\nc\x1B"); }),
    row("PageFormatText", PAGE, "7 &lt;b&gt; <b>x</b>",
        [](const Writer &out) { write_text_format(out, "%d %s ~x", 7, "<b>"); }),

    // write_text, text form.
    row("TextMarkersVanish", TEXT, "R1A: x",
        [](const Writer &out) { write_text(out, "~R1A:~ `x`"); }),
    row("TextNothingEscaped", TEXT, "  a & \"b\" <Entrar> <b>",
        [](const Writer &out) { write_text(out, "  a & \"b\" <Entrar> <b>"); }),
    // The italic tags of the statements show as the console shows them.
    row("TextItalicTagsBecomeAsterisks", TEXT, "mucho *escuchando* a <i",
        [](const Writer &out) { write_text(out, "mucho <i>escuchando</i> a <i"); }),
    row("Latin1ItalicTags", LATIN1, "más *entender*"_latin1,
        [](const Writer &out) { write_text(out, "más <i>entender</i>"_cp437); }),
    row("Utf8ItalicTags", UTF8, "*yo*", [](const Writer &out) { write_text(out, "<i>yo</i>"); }),
    row("TextCp437Unchanged", TEXT, "Español"_cp437,
        [](const Writer &out) { write_text(out, "Español"_cp437); }),
    row("Latin1Letters", LATIN1, "Español á¿&"_latin1,
        [](const Writer &out) { write_text(out, "~Español~ á¿&"_cp437); }),
    row("Latin1LowByteOfWideCharacters", LATIN1, std::string("\x91\0", 2),
        [](const Writer &out) { write_text(out, "\xB0\xC4"); }),
    // UTF-8 keeps every character, the box lines that Latin-1 lacks included.
    row("Utf8Letters", UTF8, "Espa\xC3\xB1ol \xC3\xA1\xC2\xBF& \xE2\x96\x91\xE2\x94\x80\xC2\xA0",
        [](const Writer &out) { write_text(out, "~Espa\xA4ol~ \xA0\xA8& \xB0\xC4\xFF"); }),
    row("Utf8TypedTextMarkersDropped", UTF8,
        "a\xC3\xB1"
        "b<i>",
        [](const Writer &out) { write_typed_text(out, "~añ`b<i>"_cp437); }),

    // Line ends.
    row("TextEndLine", TEXT, "\n", [](const Writer &out) { end_line(out); }),
    row("HtmlEndLine", HTML, "<br>\n", [](const Writer &out) { end_line(out); }),
    row("HtmlWriteLine", HTML, "a&amp;b<br>\n", [](const Writer &out) { write_line(out, "a&b"); }),
    row("TextWriteLine", TEXT, "a\n", [](const Writer &out) { write_line(out, "~a~"); }),
    row("HtmlBoldLine", HTML, "<b><b>x</b> y</b><br>\n",
        [](const Writer &out) { write_bold_line(out, "~x~ y"); }),
    row("TextBoldLine", TEXT, "x y\n", [](const Writer &out) { write_bold_line(out, "~x~ y"); }),

    // write_repeat.
    row("HtmlRepeatSpaceOnce", HTML, "&nbsp;",
        [](const Writer &out) { write_repeat(out, ' ', 1); }),
    row("HtmlRepeatSpaceThrice", HTML, "&nbsp;&nbsp;&nbsp;",
        [](const Writer &out) { write_repeat(out, ' ', 3); }),
    row("RepeatZeroOrLessWritesNothing", HTML, "",
        [](const Writer &out) {
            // A count below one is valid and writes nothing, so callers may pass a computed width
            // without testing it first.
            write_repeat(out, ' ', 0);
            write_repeat(out, 'x', -2);
        }),
    row("HtmlRepeatLetter", HTML, "xxx", [](const Writer &out) { write_repeat(out, 'x', 3); }),
    row("TextRepeatLetter", TEXT, "xxx", [](const Writer &out) { write_repeat(out, 'x', 3); }),
    row("TextRepeatSpace", TEXT, "   ", [](const Writer &out) { write_repeat(out, ' ', 3); }),
    row("RepeatNeverConverts", HTML, "&&ññ"_cp437,
        [](const Writer &out) {
            // In HTML only the space is turned into a reference by write_repeat. The ampersand
            // stays bare here, whereas write_text would give an escape.
            write_repeat(out, '&', 2);
            // The byte A4 is ñ in code page 437. It is written as an escape because write_repeat
            // takes a single char, and it must come out as that same byte, not as a reference.
            write_repeat(out, '\xA4', 2);
        }),
    row("TextRepeatLongRun", TEXT, std::string(150, '*'),
        [](const Writer &out) { write_repeat(out, '*', 150); }),

    // Colour texts.
    row("GreyColour", HTML, font("#808080"), [](const Writer &out) { begin_color(out, -128); }),
    row("DarkGreyColour", HTML, font("#202020"), [](const Writer &out) { begin_color(out, -32); }),
    row("ColourNumberZero", HTML, font("Black"), [](const Writer &out) { begin_color(out, 0); }),
    row("ColourNumberKeptAsWritten", HTML, font("#9900CC"),
        [](const Writer &out) { begin_color(out, 7); }),
    row("GreyBackground", HTML, span("#c0c0c0"),
        [](const Writer &out) { begin_background(out, -192); }),
    row("PackedRay6", HTML, font("#ff3edf"), [](const Writer &out) { begin_color(out, 0xDF3EFF); }),
    row("PackedBlueBackground", HTML, span("#003aff"),
        [](const Writer &out) { begin_background(out, 0xFF3A00); }),
    row("PackedSmallest", HTML, font("#0a0000"), [](const Writer &out) { begin_color(out, 10); }),
    row("OutOfRangeClampsToWhite", HTML, font("#ffffff") + font("#ffffff"),
        [](const Writer &out) {
            // A negative number is a grey whose level is its magnitude, so -128 gives #808080 and
            // -300 would pass 255. The second number is larger than FFFFFF, the highest packed
            // colour. Both end up as white. In packed numbers red is the lowest byte, which is why
            // 0xDF3EFF shows as #ff3edf and 10 as #0a0000.
            begin_color(out, -300);
            begin_color(out, 0x1234567);
        }),
    row("BarColour4IsYellow", HTML, span("Yellow") + font("Yellow"),
        [](const Writer &out) { begin_bar_color(out, 4); }),
    row("BarColour9IsYellow", HTML, span("Yellow") + font("Yellow"),
        [](const Writer &out) { begin_bar_color(out, 9); }),
    row("BarColour3", HTML, span("#008000") + font("#008000"),
        [](const Writer &out) { begin_bar_color(out, 3); }),
    row("HtmlClosersAndBlocks", HTML,
        "</font></span></font></span><b></b><font face=\"Courier\">\n</font><ul></ul>",
        [](const Writer &out) {
            // The closers run here with nothing open before them and still write their tags, so
            // pairing them with the openers is left to the caller. Closing a bar takes two tags,
            // font before span, the reverse of how begin_bar_color opens them.
            end_bar_color(out);
            end_color(out);
            end_background(out);
            begin_bold(out);
            end_bold(out);
            begin_fixed(out);
            end_fixed(out);
            begin_list(out);
            end_list(out);
        }),
    row("TextColourBoldFixedWriteNothing", TEXT, "",
        [](const Writer &out) {
            // Code that writes a report can make these calls in either form without asking which
            // one it has, since in text they leave no bytes.
            begin_color(out, 3);
            begin_background(out, -128);
            begin_bar_color(out, 4);
            end_bar_color(out);
            end_background(out);
            end_color(out);
            begin_bold(out);
            end_bold(out);
            begin_fixed(out);
            end_fixed(out);
        }),
    row("TextListBreaks", TEXT, "\n\n",
        [](const Writer &out) {
            // The list calls are the exception among the paired calls: in text the two of them
            // leave two line feeds, where HTML gets the list tags.
            begin_list(out);
            end_list(out);
        }),

    // write_wrapped, write_paragraph, write_list_item.
    row("TextWrapEmpty", TEXT, "\n", [](const Writer &out) { write_wrapped(out, ""); }),
    row("HtmlWrapEmpty", HTML, "<br>\n", [](const Writer &out) { write_wrapped(out, ""); }),
    row("TextWrap79IsOneLine", TEXT, std::string(79, 'a') + "\n",
        [](const Writer &out) { wrap(out, std::string(79, 'a')); }),
    row("TextWrap80thIsSpace", TEXT, std::string(79, 'a') + "\n\n",
        [](const Writer &out) { wrap(out, std::string(79, 'a') + " "); }),
    row("TextWrapDropsOnlyTheBreakingSpace", TEXT, std::string(78, 'a') + " \nb\n",
        [](const Writer &out) { wrap(out, std::string(78, 'a') + "  b"); }),
    row("TextWrapMarkersCountForWidth", TEXT, std::string(76, 'a') + "\nbc\n",
        [](const Writer &out) { wrap(out, "~" + std::string(76, 'a') + " bc"); }),
    row("TextWrapTagIsOneColumn", TEXT, "*" + std::string(77, 'a') + "*\nb\n",
        [](const Writer &out) { wrap(out, "<i>" + std::string(77, 'a') + "</i> b"); }),
    row("HtmlWrapKeepsTags", HTML, "<i>a</i> b<br>\n",
        [](const Writer &out) { wrap(out, "<i>a</i> b"); }),
    row("TextWrapRunWithoutSpace", TEXT,
        "x\n" + std::string(79, 'a') + "\n" + std::string(21, 'a') + "\n",
        [](const Writer &out) { wrap(out, "x " + std::string(100, 'a')); }),
    row("TextWrapIgnoresSpaceAtLineStart", TEXT,
        " " + std::string(78, 'a') + "\n" + std::string(22, 'a') + "\n",
        [](const Writer &out) { wrap(out, " " + std::string(100, 'a')); }),
    row("HtmlWrapIsOneLine", HTML, std::string(60, 'a') + " " + std::string(60, 'b') + "<br>\n",
        [](const Writer &out) { wrap(out, std::string(60, 'a') + " " + std::string(60, 'b')); }),
    row("TextParagraph", TEXT, "Hola\n\n", [](const Writer &out) { write_paragraph(out, "Hola"); }),
    row("HtmlParagraph", HTML, "Hola<br>\n<br>\n",
        [](const Writer &out) { write_paragraph(out, "Hola"); }),
    row("HtmlListItem", HTML, "<li>" + font("#008000") + "Uno &amp; dos<br>\n</font>",
        [](const Writer &out) { write_list_item(out, 3, "Uno & dos"); }),
    row("TextListItem", TEXT, "Uno\n", [](const Writer &out) { write_list_item(out, 3, "Uno"); }),

    // write_heading: a report's title is Latin-1, a console title code page 437; no
    // marker or markup in it is interpreted.
    row("TextHeading", TEXT, stars + "\n  RAYOS\n" + stars + "\n\n",
        [](const Writer &out) { write_heading(out, "RAYOS"); }),
    row("ConsoleHeadingUnconverted", TEXT, stars + "\n  MáS\n"_cp437 + stars + "\n\n",
        [](const Writer &out) { write_heading(out, "MáS"_cp437); }),
    row("HtmlHeading", HTML, "<hr><h1>RAYOS</h1>\n",
        [](const Writer &out) { write_heading(out, "RAYOS"); }),
    row("HtmlHeadingLatin1AsReferences", HTML,
        "<hr><h1>INFORMACI&#211;N L&#205;NEAS M&#193;S & \"~\"</h1>\n",
        [](const Writer &out) { write_heading(out, "INFORMACIÓN LÍNEAS MÁS & \"~\""_latin1); }),
    row("Latin1HeadingUnconverted", LATIN1, stars + "\n  LÍNEAS\n"_latin1 + stars + "\n\n",
        [](const Writer &out) { write_heading(out, "LÍNEAS"_latin1); }),
    row("Utf8HeadingFromLatin1", UTF8,
        stars + "\n  INFORMACI\xC3\x93N L\xC3\x8DNEAS M\xC3\x81S\n" + stars + "\n\n",
        [](const Writer &out) { write_heading(out, "INFORMACIÓN LÍNEAS MÁS"_latin1); }),

    // write_format: printf-style, bytes unchanged in every mode.
    row("HtmlFormatUnconverted", HTML, "  7|-12| 3.14%|ñ& ~"_cp437,
        [](const Writer &out) {
            // The width 3 pads 7 with two spaces, and the width 5 pads 3.14 with one. The last
            // argument holds an accented letter, an ampersand and a tilde, which write_text would
            // convert, escape or take as a marker; here all three pass through.
            write_format(out, "%3d|%d|%5.2f%%|%s", 7, -12, 3.14159, "ñ& ~"_cp437);
        }),
    row("Latin1FormatUnconverted", LATIN1, "ñ"_cp437,
        [](const Writer &out) { write_format(out, "%s", "ñ"_cp437); }),
    row("FormatLongerThanAnyBuffer", TEXT, "<" + std::string(10000, 'z') + ">",
        [](const Writer &out) { write_format(out, "<%s>", std::string(10000, 'z').c_str()); }),

    // Chart bars: letters by row parity in text, where ray 6 has no gradient.
    row("TextBarLetterByRow", TEXT, "xxxoo",
        [](const Writer &out) {
            // The odd row 1 gives x and the even row 6 gives o.
            write_bar(out, 1, 3);
            write_bar(out, 6, 2);
        }),
    row("HtmlBarOfNegativeCountDrawsItsMagnitude", HTML, html_bar("#008000", 2),
        [](const Writer &out) { write_bar(out, 3, -2); }),
    // -7.9 is -7 whole percent, and -7 / 2 cells is -3, not -4.
    row("TextDecreaseCellsTruncateTowardZero", TEXT, std::string(22, ' ') + "xxx|",
        [](const Writer &out) { write_difference_bar(out, 3, bar_cells(out, -7.9f)); }),
    row("HtmlPercentCellsTruncate", HTML, html_bar("#008000", 2) + html_bar("#008000", 0),
        [](const Writer &out) {
            // An HTML cell is one whole percent with the fraction dropped, so 2.99 gives 2 cells
            // and -0.99 gives 0, which still writes the empty tags. A text cell is two percent:
            // -7.9 becomes -7 and then -3, so 22 spaces and three letters fill the 25 columns
            // before the marker. With -54 the 27 letters need more than those 25, so the indent is
            // gone and the marker moves right.
            write_bar(out, 3, bar_cells(out, 2.99f));
            write_bar(out, 3, bar_cells(out, -0.99f));
        }),
    row("HtmlDifferenceZero", HTML, white_indent(50) + html_bar("#191970", 0) + white_indent(50),
        [](const Writer &out) {
            // The first call writes the left indent and a frame without cells. The second adds
            // only its indent: row 6 is coloured cell by cell, so with no cells it writes no tags
            // for the bar.
            write_difference_bar(out, 2, 0);
            write_difference_bar(out, 6, 0);
        }),
    row("HtmlDecreasePastLeftEdgeStartsAtEdge", HTML, white_indent(0) + html_bar("Yellow", 53),
        [](const Writer &out) { write_difference_bar(out, 4, bar_cells(out, -53.5f)); }),
    row("TextDecreasePastLeftEdgeMovesMarker", TEXT, std::string(27, 'o') + "|",
        [](const Writer &out) { write_difference_bar(out, 2, bar_cells(out, -54.0f)); }),
};

// Keeps test listings readable: a case shows as its name, not as raw bytes.
void PrintTo(const WriterCase &c, std::ostream *os) { *os << c.name; }

// Joins the stream fixture with the table's parameter, so each row of writer_cases runs as a test
// of its own on a fresh stream.
class WriterCaseTest : public WriterTest, public testing::WithParamInterface<WriterCase> {};

// All six writers are built on the same stream, but only the one chosen by the case's mode writes
// to it, so the output holds nothing from the others.
TEST_P(WriterCaseTest, WritesExactBytes) {
    const WriterCase &c = GetParam();
    // clang-format off
    const Writer writers[] = {
        writer(OutputForm::text, CharacterSet::cp437),  // TEXT
        writer(OutputForm::text, CharacterSet::latin1), // LATIN1
        writer(OutputForm::text, CharacterSet::utf8),   // UTF8
        writer(OutputForm::html, CharacterSet::cp437),  // HTML
        writer(OutputForm::html, CharacterSet::latin1), // HTML_LATIN1
        writer(OutputForm::page, CharacterSet::cp437),  // PAGE
    };
    // clang-format on
    c.write(writers[c.mode]);
    // Both sides are std::string, so zero bytes count in the comparison.
    // Latin1LowByteOfWideCharacters needs this: its two characters are U+2591 and U+2500, whose
    // low bytes are 91 and 00.
    EXPECT_EQ(output(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Writer, WriterCaseTest, testing::ValuesIn(writer_cases),
                         [](const testing::TestParamInfo<WriterCase> &info) {
                             // The row's name becomes part of the test's name, so GoogleTest
                             // requires it to be unique in the table and made of letters, digits
                             // and underscores only.
                             return std::string(info.param.name);
                         });

// Only text that ends in a line feed counts as a line, and anything after the last one is dropped.
// The test below therefore checks the final byte first. Empty lines are kept as empty strings.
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
    // The words come from a fixed seed, so every run wraps the same text and a failure can be
    // repeated.
    std::string text;
    unsigned seed = 12345;
    for (int w = 0; w < 300; w++) {
        // Unsigned arithmetic wraps around by definition, which this generator depends on. The low
        // bits of such a sequence repeat quickly, so the length below is taken from bit 16
        // upwards.
        seed = seed * 1103515245u + 12345u;
        if (w > 0) text += ' ';
        // Lengths run from 1 to 14, far below 79, so no word has to be split. The letter changes
        // from word to word, which makes a lost or swapped word visible in the final comparison.
        text += std::string(1 + (seed >> 16) % 14, static_cast<char>('a' + w % 26));
    }
    write_wrapped(writer(OutputForm::text), text.c_str());
    std::string written = output();
    // Stops the test here on empty output, because back() must not be called on an empty string.
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), '\n');

    std::vector<std::string> lines = split_lines(written);
    // Makes sure there are enough lines for the checks in the loop to mean something.
    ASSERT_GT(lines.size(), 10u);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); i++) {
        EXPECT_LE(lines[i].size(), 79u) << "line " << i;
        // The last line is exempt, since it ends where the text ends and may be short.
        if (i + 1 < lines.size()) {
            // Measures the first word of the following line; a line without a space is one word.
            // After a line of 70, a word of 9 gives 70 + 1 + 9 = 80 and was rightly moved down,
            // while a word of 8 would have fitted in 79 and fails the check.
            std::size_t next_word = lines[i + 1].find(' ');
            if (next_word == std::string::npos) next_word = lines[i + 1].size();
            EXPECT_GE(lines[i].size() + 1 + next_word, 80u) << "line " << i << " broke early";
        }
        joined += (i ? " " : "") + lines[i];
    }
    // Equality also shows that each break removed one space and nothing else.
    EXPECT_EQ(joined, text);
}

// The ray-6 bar: each cell's colour comes from blend_color and shows as a colour text.
TEST_F(WriterTest, Ray6GradientColourTexts) {
    // Five cells use 4 steps, so the last cell reaches the end colour exactly. For cell 1 red
    // changes by -63.75, cut to -63, and 255 - 63 = 192 gives c0; green goes from 62 to 61, or 3d;
    // blue goes from 223 to 231, or e7. Together that is #c03de7.
    const Writer out = writer(OutputForm::html);
    for (int m = 0; m < 5; m++)
        begin_color(out, blend_color(0xDF3EFF, 0xFF3A00, m, 4));
    begin_color(out, blend_color(0xDF3EFF, 0xFF3A00, 0, 0)); // a bar of one cell
    EXPECT_EQ(output(), font("#ff3edf") + font("#c03de7") + font("#803cef") + font("#403bf7") +
                            font("#003aff") + font("#ff3edf"));
}

// A file's name on a page: UTF-8 as references, markup and control characters
// harmless, bytes that are no UTF-8 shown as the replacement character.
TEST_F(WriterTest, Utf8TextOfAPage) {
    // clang-format off
    const std::pair<const char *, const char *> cases[] = {
        //  name                                         html
        {"hojas/ana.sav#3",                              "hojas/ana.sav#3"},
        {"Jos\xC3\xA9 \xC5\x81\xC3\xB3" "d\xC5\xBA",          "Jos&#233; &#321;&#243;d&#378;"},
        {"<b>&\"x\"",                                    "&#60;b&#62;&#38;&#34;x&#34;"},
        {"a\x1B]0;t\x07" "b",                            "a&#65533;]0;t&#65533;b"},
        {"mal\xE9.sav \xF0\x9F\x98\x80",                 "mal&#65533;.sav &#128512;"},
    };
    // clang-format on
    std::string expected;
    // All the names go to one stream without separators, so the expected texts are joined in the
    // same order and compared once at the end. The escape and bell characters each become
    // reference 65533, as does the lone byte E9, which starts a sequence that the following dot
    // does not continue. The four bytes from F0 are one character, U+1F600, and so one reference,
    // 128512.
    for (const auto &[name, html] : cases) {
        write_utf8_text(writer(OutputForm::page), name);
        expected += html;
    }
    EXPECT_EQ(output(), expected);
}

// The cut toward zero applies to the change, not to the resulting channel. Halfway from 255 to 0
// the change is -127.5, cut to -127, which leaves 128; halfway from 0 to 255 it is 127. Going up
// and going down therefore do not meet at the same value. A step count below 1 is taken as 1,
// which keeps a bar of one cell from dividing by zero.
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
    // Remembers the variable as it was before the test, because capture changes it for the whole
    // process and later tests would see that change.
    void SetUp() override {
        const char *mode = std::getenv("ORVA3_CONSOLE");
        had_mode_        = mode != nullptr;
        // Copies the text, since the pointer from getenv may stop being valid once the variable is
        // changed.
        if (mode) saved_mode_ = mode;
    }

    // GoogleTest runs this after a failed expectation too, so the surroundings are restored in
    // either case. A variable that was not set is removed rather than set to an empty text.
    void TearDown() override {
        if (had_mode_)
            set_variable("ORVA3_CONSOLE", saved_mode_.c_str());
        else
            unset_variable("ORVA3_CONSOLE");
    }

    // Runs `write` with the console in `mode` (nullptr: unset) and returns what reached
    // standard output.
    static std::string capture(const char *mode, void (*write)(const Writer &out)) {
        // The variable is set or removed on every call, so a case does not depend on the mode left
        // by the one before it.
        if (mode)
            set_variable("ORVA3_CONSOLE", mode);
        else
            unset_variable("ORVA3_CONSOLE");
        // Empties the buffer before the redirection, so that earlier output stays out of the
        // captured text.
        std::fflush(stdout);
        testing::internal::CaptureStdout();
        write(console_writer);
        // Pushes out what the writer left in the buffer while the redirection is still in place,
        // so the captured text is complete.
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }

  private:
    // Kept apart from the saved text because a variable set to an empty text and one not set at
    // all would otherwise look the same.
    bool had_mode_ = false;
    std::string saved_mode_;
};

// Shows that the conversion for the terminal happens after the writer. Even write_format and
// write_repeat, which leave their bytes alone in a file, come out as UTF-8 here: the byte B0
// repeated twice gives E2 96 91 twice. With cp437 set, the same calls deliver the bytes as they
// were given.
TEST_F(WriterConsoleTest, OutputPassesThroughConsole) {
    struct {
        const char *mode;
        void (*write)(const Writer &out);
        std::string expected;
    } cases[] = {
#ifndef _WIN32  // on Windows a stream that is no console window takes the bytes unchanged
        {nullptr, [](const Writer &out) { write_text(out, "Español"_cp437); },    "Espa\xC3\xB1ol"},
        {nullptr, [](const Writer &out) { write_format(out, "%s!", "á"_cp437); }, "\xC3\xA1!"     },
        {nullptr, [](const Writer &out) { write_repeat(out, '\xB0', 2); },
                                                                                                  "\xE2\x96\x91\xE2\x96\x91"                                                                },
        {nullptr, [](const Writer &out) { write_wrapped(out, "¿Qué?"_cp437); },
                                                                                                  "\xC2\xBFQu\xC3\xA9?\n"                                                                   },
#endif
        {"cp437", [](const Writer &out) { write_text(out, "Español"_cp437); },    "Español"_cp437},
        {"cp437", [](const Writer &out) { write_format(out, "%s!", "á"_cp437); }, "á!"_cp437     },
    };
    for (const auto &c : cases)
        EXPECT_EQ(capture(c.mode, c.write), c.expected) << (c.mode ? c.mode : "(unset)");
}

} // namespace

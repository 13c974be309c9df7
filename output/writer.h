// The output writer: one sequence of calls gives plain text (79 columns, asterisk
// rules, letter bars) or HTML, in the form that the `Writer` it is handed names and to
// that writer's stream. In text form the character set turns code page 437 letters into
// that of a text file: Latin-1 or UTF-8, or leaves them as they are for the save file
// and the console. On a terminal narrower than 79 columns, text and rules take the
// terminal's width (console_line_width).
#pragma once

#include <cstdio>

// What the writer makes of one call sequence. The report's HTML is the twin of its text,
// so it keeps the text's runs of spaces; a page written only as HTML (the analysis) lets
// them fold and escapes any markup its texts might hold.
enum class OutputForm { text, html, page };
inline constexpr int output_form_count = 3;
static_assert(static_cast<int>(OutputForm::page) + 1 == output_form_count);

// The bytes that text form writes for code page 437 letters. HTML and pages are pure
// ASCII, with character references, whatever the set.
enum class CharacterSet { cp437, latin1, utf8 };

// Where and how the writer writes. A null stream is the console, which turns code page
// 437 into the terminal's character set itself.
struct Writer {
    std::FILE *stream;
    OutputForm form;
    CharacterSet characters;
};

// HTML and pages, which share their markup.
inline bool writes_html(const Writer &out) { return out.form != OutputForm::text; }

inline constexpr Writer console_writer = {nullptr, OutputForm::text, CharacterSet::cp437};

inline constexpr int text_width = 79; // columns of a text-form line

// Colours: -255..-1 a grey level, 0..9 an entry of `colour_names`, 10 and above 0xBBGGRR.

// printf-style output, written without any conversion in every form: markup, numbers.
void write_format(const Writer &out, const char *format, ...) __attribute__((format(printf, 2, 3)));
// Text with markers: ~ toggles bold, ` toggles italic, and so do the italic tags "<i>"
// and "</i>", which pass unchanged into HTML and show as "*" in plain text; HTML escapes,
// Latin-1 or UTF-8 as the writer asks. A page escapes every other "<" and ">", drops
// control characters but the line feed, and closes a bold or italic left open; in the
// other forms the switches simply start off again with the next call.
void write_text(const Writer &out, const char *text);
// write_text of a printf-style text of at most 1,000 bytes.
void write_text_format(const Writer &out, const char *format, ...)
    __attribute__((format(printf, 2, 3)));
// Text that the person typed. In code page 437 text form (the save file, the console) its
// bytes go out unchanged, markers included; in a report its markers are dropped without
// making bold or italic, and HTML escapes "<" and ">" besides, so an answer makes no
// markup.
void write_typed_text(const Writer &out, const char *text);
// UTF-8 text (a file's name) in HTML or a page: each character that is not printable
// ASCII as a character reference; a byte that is no UTF-8 as U+FFFD.
void write_utf8_text(const Writer &out, const char *text);
void end_line(const Writer &out);
void write_line(const Writer &out, const char *text);
// Text form: lines of at most 79 characters (an italic tag counts as its "*"); HTML: the
// text and a line break.
void write_wrapped(const Writer &out, const char *text);
void write_paragraph(const Writer &out, const char *text);
void write_bold_line(const Writer &out, const char *text);
// A report's title is held in Latin-1 and comes out in the report's character set (a
// character reference in HTML); on the console a title is code page 437, unchanged.
void write_heading(const Writer &out, const char *title);
void write_repeat(const Writer &out, char ch, int count);

void begin_color(const Writer &out, int colour);
void end_color(const Writer &out);
void begin_background(const Writer &out, int colour);
void end_background(const Writer &out);
// A bar cell: the same colour as background and text; ray 4's colour becomes "Yellow".
void begin_bar_color(const Writer &out, int colour);
void end_bar_color(const Writer &out);
void begin_bold(const Writer &out);
void end_bold(const Writer &out);
void begin_fixed(const Writer &out);
void end_fixed(const Writer &out);
void begin_list(const Writer &out);
void end_list(const Writer &out);
void write_list_item(const Writer &out, int colour, const char *text);

// The colour `step` of `steps` on the way from `from` to `to`, per channel.
int blend_color(int from, int to, int step, int steps);

// Chart bars (output/bars.cpp). `row` is the ray 1..7, or 1 for the hard line and 2 for
// the soft line; it gives the bar's colour and, in text, its letter: x odd, o even.
// The signed length of a percentage's bar: its whole percent, halved toward zero in text.
int bar_cells(const Writer &out, float percent);
// A bar of |cells| cells in the row's colour: letters in text, blank cells in HTML, where
// ray 6 fades cell by cell from its own colour to blue. Even an empty bar writes its
// colour pair, except ray 6's in HTML, which has no cell to colour.
void write_bar(const Writer &out, int row, int cells);
// A difference bar of `cells`, as bar_cells gives it: an invisible indent to a centre 25
// columns (HTML: 50 cells) out, an increase from the centre, a decrease up to it. Text
// marks the centre with "|", before an increase or nothing, after a decrease.
void write_difference_bar(const Writer &out, int row, int cells);
// A bar of `count` out of `total` in `colour`, as a background: a cell per whole
// percent in HTML, a "+" per two whole percent in text.
void write_share_bar(const Writer &out, int colour, int count, int total);

// Passages whose shape is the form's own.
// The page around a report in HTML, under the image at `image_address`; nothing in text.
void begin_document(const Writer &out, const char *image_address);
void end_document(const Writer &out);
// Picks the words of the form being written.
const char *form_text(const Writer &out, const char *text_form, const char *html_form);
// `before`, the address and `after` as one passage. HTML: the address becomes a link to
// `scheme` followed by the address, and a line break ends the passage. Text: the passage
// wrapped, and with a blank line after it when it is a `paragraph`.
void write_linked_text(const Writer &out, const char *before, const char *scheme,
                       const char *address, const char *after, bool paragraph);
// A block set apart: a quotation in HTML; in text, a blank line after it.
void begin_quote(const Writer &out);
void end_quote(const Writer &out);

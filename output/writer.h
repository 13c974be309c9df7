// The output writer: one sequence of calls gives plain text (79 columns, asterisk
// rules, letter bars) or HTML, as `program_state.html_mode` says, written to the
// current sink. In text mode `latin1_mode` or `utf8_mode` turns code page 437 letters
// into the character set of a text file: Latin-1 or UTF-8. On a terminal narrower than
// 79 columns, text and rules take the terminal's width (console_line_width).
#pragma once

inline constexpr int text_width = 79; // columns of a text-mode line

// Colours: -255..-1 a grey level, 0..9 an entry of `colour_names`, 10 and above 0xBBGGRR.

// printf-style output, written without any conversion in both modes.
void write_format(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Text with markers: ~ toggles bold, ` toggles italic; the italic tags "<i>" and "</i>"
// pass unchanged into HTML and show as "*" in plain text; HTML escapes, Latin-1 or UTF-8
// as the mode asks.
void write_text(const char *text);
// Text that the person typed. With every mode off (the save file) its bytes go out
// unchanged, markers included; in a report its markers are dropped without making
// bold or italic, and HTML escapes "<" and ">" besides, so an answer makes no markup.
void write_typed_text(const char *text);
void end_line();
void write_line(const char *text);
// Text mode: lines of at most 79 characters (an italic tag counts as its "*"); HTML: the
// text and a line break.
void write_wrapped(const char *text);
void write_paragraph(const char *text);
void write_bold_line(const char *text);
// A report's title is held in Latin-1 and comes out in the report's character set (a
// character reference in HTML); on the console a title is code page 437, unchanged.
void write_heading(const char *title);
void write_repeat(char ch, int count);

void begin_color(int colour);
void end_color();
void begin_background(int colour);
void end_background();
// A bar cell: the same colour as background and text; ray 4's colour becomes "Yellow".
void begin_bar_color(int colour);
void end_bar_color();
void begin_bold();
void end_bold();
void begin_fixed();
void end_fixed();
void begin_list();
void end_list();
void write_list_item(int colour, const char *text);

// The colour `step` of `steps` on the way from `from` to `to`, per channel.
int blend_color(int from, int to, int step, int steps);

// Chart bars (output/bars.cpp). `row` is the ray 1..7, or 1 for the hard line and 2 for
// the soft line; it gives the bar's colour and, in text, its letter: x odd, o even.
// The signed length of a percentage's bar: its whole percent, halved toward zero in text.
int bar_cells(float percent);
// A bar of |cells| cells in the row's colour: letters in text, blank cells in HTML, where
// ray 6 fades cell by cell from its own colour to blue. Even an empty bar writes its
// colour pair, except ray 6's in HTML, which has no cell to colour.
void write_bar(int row, int cells);
// A difference bar of `cells`, as bar_cells gives it: an invisible indent to a centre 25
// columns (HTML: 50 cells) out, an increase from the centre, a decrease up to it. Text
// marks the centre with "|", before an increase or nothing, after a decrease.
void write_difference_bar(int row, int cells);
// A bar of `count` out of `total` in `colour`, as a background: a cell per whole
// percent in HTML, a "+" per two whole percent in text.
void write_share_bar(int colour, int count, int total);

// Passages whose shape is the form's own.
// Picks the words of the form being written.
const char *form_text(const char *text_form, const char *html_form);
// `before`, the address and `after` as one passage. HTML: the address becomes a link to
// `scheme` followed by the address, and a line break ends the passage. Text: the passage
// wrapped, and with a blank line after it when it is a `paragraph`.
void write_linked_text(const char *before, const char *scheme, const char *address,
                       const char *after, bool paragraph);
// A block set apart: a quotation in HTML; in text, a blank line after it.
void begin_quote();
void end_quote();

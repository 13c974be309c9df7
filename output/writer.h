// The output writer: one sequence of calls gives plain text (79 columns, asterisk
// rules, letter bars) or HTML, as `program_state.html_mode` says, written to the
// current sink. In text mode `latin1_mode` turns code page 437 letters into Latin-1.
#pragma once

inline constexpr int text_width = 79; // columns of a text-mode line

// Colours: -255..-1 a grey level, 0..9 an entry of `colour_names`, 10 and above 0xBBGGRR.

// printf-style output, written without any conversion in both modes.
void write_format(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Text with markers: ~ toggles bold, ` toggles italic; HTML escapes or Latin-1 as the mode asks.
void write_text(const char *text);
void end_line();
void write_line(const char *text);
// Text mode: lines of at most 79 characters; HTML: the text and a line break.
void write_wrapped(const char *text);
void write_paragraph(const char *text);
void write_bold_line(const char *text);
// The title is written unconverted: it is already in the sink's character set.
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

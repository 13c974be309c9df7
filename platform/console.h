// The console layer: the program speaks code page 437, a Linux terminal UTF-8 and a
// Windows console window wide characters; file names are UTF-8 on every system.
// Everything shown on standard output and every typed line passes through here.
// With ORVA3_CONSOLE=cp437 both directions carry the bytes unchanged. On a terminal
// narrower than a line, the line breaks between words (platform/console_lines.h).
#pragma once

#include <cstddef>
#include <cstdio>

struct TypedLine;

// True when ORVA3_CONSOLE=cp437 asks for the bytes unchanged.
bool console_is_raw();

// Shows code page 437 bytes on standard output, through break_lines with the width of
// the terminal (terminal_width()), so a word that would pass the line's end may be
// held back until the next write or read.
void console_write(const char *bytes, std::size_t length);

// printf-style output of code page 437 text to standard output.
void console_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Output of zero-terminated code page 437 text to standard output as it stands, for a
// text that holds no conversions: a "%" in it is shown, never read as one.
void console_print(const char *text);

// The width in columns that text laid out for `natural` columns takes on the console:
// the terminal's width when standard output is a terminal narrower than that (and at
// least narrowest_broken_width wide, below which the terminal is left to wrap lines
// itself), otherwise `natural`. Text wrapped to it from the start never needs breaking
// again at the terminal's edge.
int console_line_width(int natural);

// printf-style output of code page 437 text to standard error, converted as standard
// output is but never broken at the width. Standard output, with any word held back,
// is flushed first, so that the two keep their order on a terminal.
void console_error_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Ends the line that the terminal's cursor stands on, unless it stands at the start of
// one: after a prompt, or after typed characters whose line break never came.
void console_end_partial_line();

// printf-style output to standard output of a message that shows a file name, a path or
// an argument: the format is code page 437 text as for console_printf, and each "%s"
// argument a text in the system's own character set, UTF-8. The console shows every
// character of those texts that it can: all of them on a UTF-8 terminal or in a console
// window, each one's code page 437 form (system_text_to_cp437) where the bytes go out
// unchanged.
void console_printf_names(const char *format, ...) __attribute__((format(printf, 1, 2)));

// The same on standard error, as console_error_printf.
void console_error_printf_names(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Shows whatever is held back and flushes standard output and standard error: before
// another program is handed something, so that neither its crash in our process nor a
// kill of ours can take what was already printed.
void console_flush();

// Writes UTF-8 text (the receiving side's table and messages) to `stream`, standard
// output or standard error: a console window shows it through its wide output, anywhere
// else the bytes go unchanged.
void write_utf8_output(std::FILE *stream, const char *bytes, std::size_t length);

// Writes code page 437 text to `stream` in UTF-8, as write_utf8_output writes.
void write_cp437_as_utf8(std::FILE *stream, const char *text);

// Writes `text` (code page 437, zero-terminated) into `out` (`capacity` bytes, zero-
// terminated) as console_write would show it from the start of a line: broken at the
// terminal's width. For text that is shown later, when nothing more may be done than
// write it out (platform/interrupt.h). A text too long is cut; returns the bytes
// written.
std::size_t console_lay_out(const char *text, char *out, std::size_t capacity);

// Converts a text in the system's own character set, UTF-8 (a file name, a path, a
// command-line argument), into code page 437, zero-terminated, in `out` of `capacity`
// bytes (at least 1): each character as its closest form (typed_char_to_cp437), "?" for
// one with none and for an invalid sequence; a text too long is cut between characters.
// Returns the bytes written.
std::size_t system_text_to_cp437(const char *text, char *out, std::size_t capacity);

// Reads one typed line into `buffer` (`capacity` bytes, at least 2) as code page 437,
// zero-terminated, without its line break. Characters beyond capacity - 1 are read and
// dropped up to the line's end, and `cut` tells whether any of them would have stayed
// in the trimmed line (a carriage return at the limit would not). A letter typed apart
// from its accent is joined to it first (add_typed_char); then a character that code
// page 437 lacks is stored as its closest plain form (typed_char_to_cp437), and one
// without such a form, or an invalid UTF-8 sequence, becomes "?". `changed`, when
// given, tells whether any character is stored otherwise than it looked when typed
// (stored_as_typed): a mark dropped, a plain form, a "?". Returns false when nothing
// could be read (end of input). Whatever console_write held back is shown first, so
// the whole prompt stands before the cursor.
bool console_read_line(char *buffer, std::size_t capacity, bool &cut, bool *changed = nullptr);

// The system's own part of the console layer, which the shared part (platform/console.cpp)
// calls; nothing outside platform/ uses it.

// True when `stream` (standard output or standard error) shows characters, which the
// console layer hands it in UTF-8: a Linux terminal or pipe, or a Windows console
// window. False when the bytes go out unchanged: ORVA3_CONSOLE=cp437, and on Windows a
// redirected stream.
bool console_takes_utf8(std::FILE *stream);

// Shows `bytes` on `stream`: UTF-8 text in the console's own form where the stream takes
// UTF-8 (console_takes_utf8), else the bytes unchanged. A character may come in two
// calls.
void show_console_text(std::FILE *stream, const char *bytes, std::size_t length);

// Reads one typed line from standard input into `line`; `ended_by_line_break` tells
// whether a line break ended it (rather than the end of input), also when that line
// break only ended the input. False when the input had already ended.
bool read_typed_line(TypedLine &line, bool &ended_by_line_break);

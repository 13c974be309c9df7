// The parts of the console layer that are the same on every system: the raw mode's
// switch, formatted output, names in the system's character set, lines broken at the
// terminal's width, and the frame of a typed line. Each system shows the bytes and
// reads the keys in its console.cpp.
#include "platform/console.h"

#include "platform/console_lines.h"
#include "platform/interrupt.h"
#include "platform/terminal.h"
#include "platform/typed_chars.h"
#include "platform/typed_line.h"
#include "text/cp437.h"
#include "text/escapes.h"

#include <cassert>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

LineBreaker console_line;
bool release_at_exit_set; // the exit hook below, set on the first write

// The last row shown on standard output, as shown, and the one before it: the prompt
// that a pause shows again is the row the cursor stands on, or the last whole row when
// the cursor stands at the start of the next.
struct ShownRow {
    char bytes[1024]; // a longer row keeps its start
    std::size_t length;
};
ShownRow shown_rows[2];
int current_row; // of shown_rows

void note_shown(const char *bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; i++) {
        ShownRow &row = shown_rows[current_row];
        if (bytes[i] == '\n') {
            current_row                    = 1 - current_row;
            shown_rows[current_row].length = 0;
        } else if (row.length < sizeof row.bytes) {
            row.bytes[row.length++] = bytes[i];
        }
    }
}

void show_on_standard_output(const char *bytes, std::size_t length) {
    note_shown(bytes, length);
    show_console_text(stdout, bytes, length);
}

// A word held back at the width must not be lost when the program ends mid-line.
void release_at_exit() { release_held(console_line, show_on_standard_output); }

// Sized for the longest line the program prints: a notice around a 509-character
// answer, or around a path. A longer result is cut.
struct FormattedLine {
    char text[4096];
    std::size_t length;
};

void format_line(FormattedLine &line, const char *format, va_list args) {
    int length = std::vsnprintf(line.text, sizeof line.text, format, args);
    if (length < 0) length = 0;
    if (static_cast<std::size_t>(length) >= sizeof line.text) length = sizeof line.text - 1;
    line.length = static_cast<std::size_t>(length);
}

// Puts the UTF-8 form of a code page 437 byte at `out`; returns its length, at most 3.
std::size_t put_utf8(char *out, char byte) {
    char form[4];
    int count = cp437_to_utf8(static_cast<unsigned char>(byte), form);
    std::memcpy(out, form, static_cast<std::size_t>(count));
    return static_cast<std::size_t>(count);
}

// Shows bytes on standard output through the line breaker; `utf8` tells their form.
void write_broken(const char *bytes, std::size_t length, bool utf8) {
    if (!release_at_exit_set) release_at_exit_set = std::atexit(release_at_exit) == 0;
    console_line.utf8 = utf8;
    break_lines(console_line, bytes, length, terminal_width(), show_on_standard_output);
}

// Receives text that is ready for a stream, in the stream's own form.
using TextOutput = void (*)(std::FILE *stream, const char *bytes, std::size_t length);

void to_standard_output(std::FILE *, const char *bytes, std::size_t length) {
    write_broken(bytes, length, console_takes_utf8(stdout));
}

void to_standard_error(std::FILE *stream, const char *bytes, std::size_t length) {
    release_held(console_line, show_on_standard_output);
    std::fflush(stdout);
    show_console_text(stream, bytes, length);
}

// Hands code page 437 text to `output` for `stream`: with `utf8`, in UTF-8, in pieces
// that end between characters; else as it is.
void write_cp437(std::FILE *stream, const char *text, std::size_t length, bool utf8,
                 TextOutput output) {
    if (!utf8) {
        output(stream, text, length);
        return;
    }
    char converted[1024];
    std::size_t used = 0;
    for (std::size_t i = 0; i < length; i++) {
        if (used + 4 > sizeof converted) {
            output(stream, converted, used);
            used = 0;
        }
        used += put_utf8(converted + used, text[i]);
    }
    output(stream, converted, used);
}

// A message whose format is code page 437 and whose "%s" arguments are UTF-8, formatted
// in UTF-8: the format's own characters are turned into UTF-8, and each argument's
// control characters into their escapes, so that a file's name cannot move the cursor
// or retitle the window. "%s", "%d" and "%%" are the only conversions such a format
// holds.
void format_names(FormattedLine &line, const char *format, va_list args) {
    std::size_t used = 0;
    for (const char *p = format; *p; p++) {
        std::size_t room = sizeof line.text - used;
        if (*p == '%' && p[1] == 's') {
            p++;
            used += escape_controls(va_arg(args, const char *), line.text + used, room);
        } else if (*p == '%' && p[1] == 'd') {
            p++;
            int length = std::snprintf(line.text + used, room, "%d", va_arg(args, int));
            if (length > 0 && static_cast<std::size_t>(length) < room) used += length;
        } else if (room > 3) {
            assert(*p != '%' || p[1] == '%');
            if (*p == '%') p++;
            used += put_utf8(line.text + used, *p);
        }
    }
    line.text[used] = '\0';
    line.length     = used;
}

// Formats a message whose "%s" arguments are names and hands it to `output` for
// `stream`: in valid UTF-8 where the stream takes it (an invalid byte shown as "?"),
// else in its code page 437 form.
void write_names(std::FILE *stream, TextOutput output, const char *format, va_list args) {
    FormattedLine line;
    format_names(line, format, args);
    if (!console_takes_utf8(stream)) {
        char shown[sizeof line.text];
        output(stream, shown, system_text_to_cp437(line.text, shown, sizeof shown));
        return;
    }
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(line.text);
    for (std::size_t i = 0; i < line.length;) {
        Utf8Char c = decode_utf8(bytes + i, line.length - i);
        if (c.code_point < 0) {
            line.text[i++] = '?';
            continue;
        }
        i += static_cast<std::size_t>(c.length);
    }
    output(stream, line.text, line.length);
}

} // namespace

bool console_is_raw() {
    const char *mode = std::getenv("ORVA3_CONSOLE");
    return mode && std::strcmp(mode, "cp437") == 0;
}

void console_write(const char *bytes, std::size_t length) {
    write_cp437(stdout, bytes, length, console_takes_utf8(stdout), to_standard_output);
}

void console_printf(const char *format, ...) {
    FormattedLine line;
    va_list args;
    va_start(args, format);
    format_line(line, format, args);
    va_end(args);
    console_write(line.text, line.length);
}

void console_print(const char *text) { console_write(text, std::strlen(text)); }

int console_line_width(int natural) {
    int width = terminal_width();
    return width >= narrowest_broken_width && width < natural ? width : natural;
}

void console_error_printf(const char *format, ...) {
    FormattedLine line;
    va_list args;
    va_start(args, format);
    format_line(line, format, args);
    va_end(args);
    write_cp437(stderr, line.text, line.length, console_takes_utf8(stderr), to_standard_error);
}

void console_printf_names(const char *format, ...) {
    va_list args;
    va_start(args, format);
    write_names(stdout, to_standard_output, format, args);
    va_end(args);
}

void console_error_printf_names(const char *format, ...) {
    va_list args;
    va_start(args, format);
    write_names(stderr, to_standard_error, format, args);
    va_end(args);
}

void console_flush() {
    release_held(console_line, show_on_standard_output);
    std::fflush(stdout);
    std::fflush(stderr);
}

void write_utf8_output(std::FILE *stream, const char *bytes, std::size_t length) {
    show_console_text(stream, bytes, length);
}

void write_cp437_as_utf8(std::FILE *stream, const char *text) {
    write_cp437(stream, text, std::strlen(text), true, show_console_text);
}

std::size_t system_text_to_cp437(const char *text, char *out, std::size_t capacity) {
    std::size_t used        = 0;
    std::size_t left        = std::strlen(text);
    const unsigned char *in = reinterpret_cast<const unsigned char *>(text);
    while (left > 0 && used + 1 < capacity) {
        Utf8Char c = decode_utf8(in, left);
        char form[4];
        int length = 1;
        if (c.code_point < 0)
            form[0] = '?';
        else
            length = typed_char_to_cp437(static_cast<std::uint32_t>(c.code_point), form);
        if (used + static_cast<std::size_t>(length) >= capacity) break;
        std::memcpy(out + used, form, static_cast<std::size_t>(length));
        used += static_cast<std::size_t>(length);
        in += c.length;
        left -= static_cast<std::size_t>(c.length);
    }
    out[used] = '\0';
    return used;
}

namespace {

// Where console_lay_out collects what break_lines shows.
struct LaidOut {
    char *out;
    std::size_t capacity;
    std::size_t used;
} laid_out;

void collect_laid_out(const char *bytes, std::size_t length) {
    for (std::size_t i = 0; i < length && laid_out.used + 1 < laid_out.capacity; i++)
        laid_out.out[laid_out.used++] = bytes[i];
}

} // namespace

std::size_t console_lay_out(const char *text, char *out, std::size_t capacity) {
    if (capacity == 0) return 0;
    laid_out          = {out, capacity, 0};
    LineBreaker fresh = {};
    break_lines(fresh, text, std::strlen(text), terminal_width(), collect_laid_out);
    release_held(fresh, collect_laid_out);
    out[laid_out.used] = '\0';
    return laid_out.used;
}

void console_end_partial_line() {
    if (!at_line_start(console_line)) console_write("\n", 1);
}

bool console_read_line(char *buffer, std::size_t capacity, bool &cut, bool *changed) {
    release_held(console_line, show_on_standard_output);
    const ShownRow &prompt =
        shown_rows[current_row].length > 0 ? shown_rows[current_row] : shown_rows[1 - current_row];
    set_pause_prompt(prompt.bytes, prompt.length);
    std::fflush(stdout);
    TypedLine line           = begin_typed_line(buffer, capacity);
    bool ended_by_line_break = false;
    bool any                 = read_typed_line(line, ended_by_line_break);
    bool replaced;
    end_typed_line(line, cut, replaced);
    if (changed) *changed = replaced;
    // The line break that ended the input (a console's Ctrl+Z and Enter) moved the
    // cursor too.
    if (any || ended_by_line_break)
        note_typed_line(console_line, input_is_terminal(), ended_by_line_break);
    // The typed line's echo ended the prompt's row.
    if (ended_by_line_break && input_is_terminal()) shown_rows[current_row].length = 0;
    return any;
}

// The parts of the console layer that are the same on every system: the raw mode's
// switch, formatted output, lines broken at the terminal's width, and the frame of a
// typed line. Each system shows the bytes and reads the keys in its console.cpp.
#include "platform/console.h"

#include "platform/console_lines.h"
#include "platform/terminal.h"
#include "platform/typed_line.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

LineBreaker console_line;
bool release_at_exit_set; // the exit hook below, set on the first write

void show_on_standard_output(const char *bytes, std::size_t length) {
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

} // namespace

bool console_is_raw() {
    const char *mode = std::getenv("ORVA3_CONSOLE");
    return mode && std::strcmp(mode, "cp437") == 0;
}

void console_write(const char *bytes, std::size_t length) {
    if (!release_at_exit_set) release_at_exit_set = std::atexit(release_at_exit) == 0;
    break_lines(console_line, bytes, length, terminal_width(), show_on_standard_output);
}

void console_printf(const char *format, ...) {
    FormattedLine line;
    va_list args;
    va_start(args, format);
    format_line(line, format, args);
    va_end(args);
    console_write(line.text, line.length);
}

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
    release_held(console_line, show_on_standard_output);
    std::fflush(stdout);
    show_console_text(stderr, line.text, line.length);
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
    return any;
}

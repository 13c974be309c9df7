// The console layer on Linux: code page 437 out to a UTF-8 terminal, UTF-8 typed
// lines in as code page 437; or bytes unchanged when ORVA3_CONSOLE=cp437. Lines wider
// than the terminal break between words.
#include "platform/console.h"

#include "output/cp437.h"
#include "platform/console_lines.h"
#include "platform/terminal.h"
#include "platform/typed_chars.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool console_is_raw() {
    const char *mode = std::getenv("ORVA3_CONSOLE");
    return mode && std::strcmp(mode, "cp437") == 0;
}

namespace {

LineBreaker console_line;

// Writes code page 437 bytes to `stream` in the terminal's character set.
void write_converted(const char *bytes, std::size_t length, std::FILE *stream) {
    if (console_is_raw()) {
        std::fwrite(bytes, 1, length, stream);
        return;
    }
    for (std::size_t i = 0; i < length; i++) {
        char utf8[4];
        int count = cp437_to_utf8(static_cast<unsigned char>(bytes[i]), utf8);
        std::fwrite(utf8, 1, static_cast<std::size_t>(count), stream);
    }
}

void show_on_standard_output(const char *bytes, std::size_t length) {
    write_converted(bytes, length, stdout);
}

// A word held back at the width must not be lost when the program ends mid-line.
void release_at_exit() { release_held(console_line, show_on_standard_output); }

// Sized for the longest line the program prints: a notice around a 509-character
// answer, or around a path. A longer result is cut.
struct FormattedLine {
    char text[4096];
    std::size_t length;
};

// The code page 437 form of a decoded character: its own or closest form, or "?" for a
// character with none and for an invalid sequence. Returns its length in bytes.
int cp437_form(const Utf8Char &ch, char (&form)[4]) {
    if (ch.code_point >= 0)
        return typed_char_to_cp437(static_cast<std::uint32_t>(ch.code_point), form);
    form[0] = '?';
    return 1;
}

void format_line(FormattedLine &line, const char *format, va_list args) {
    int length = std::vsnprintf(line.text, sizeof line.text, format, args);
    if (length < 0) length = 0;
    if (static_cast<std::size_t>(length) >= sizeof line.text) length = sizeof line.text - 1;
    line.length = static_cast<std::size_t>(length);
}

} // namespace

void console_write(const char *bytes, std::size_t length) {
    static bool exit_hook = std::atexit(release_at_exit) == 0;
    (void)exit_hook;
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

void console_error_printf(const char *format, ...) {
    FormattedLine line;
    va_list args;
    va_start(args, format);
    format_line(line, format, args);
    va_end(args);
    release_held(console_line, show_on_standard_output);
    std::fflush(stdout);
    write_converted(line.text, line.length, stderr);
}

void console_end_partial_line() {
    if (!at_line_start(console_line)) console_write("\n", 1);
}

std::size_t system_text_to_cp437(const char *text, char *out, std::size_t capacity) {
    std::size_t used        = 0;
    std::size_t left        = std::strlen(text);
    const unsigned char *in = reinterpret_cast<const unsigned char *>(text);
    while (left > 0 && used + 1 < capacity) {
        Utf8Char ch = decode_utf8(in, left);
        char form[4];
        int form_length = cp437_form(ch, form);
        if (used + static_cast<std::size_t>(form_length) >= capacity) break;
        for (int k = 0; k < form_length; k++)
            out[used++] = form[k];
        in += ch.length;
        left -= static_cast<std::size_t>(ch.length);
    }
    out[used] = '\0';
    return used;
}

namespace {

// Appends a character to the line unless it is full; returns false when it was full.
bool append(char *buffer, std::size_t capacity, std::size_t &used, int byte) {
    if (used + 1 >= capacity) return false;
    buffer[used++] = static_cast<char>(byte);
    return true;
}

// Appends a character's bytes whole, or none of them when they do not all fit.
bool append_all(char *buffer, std::size_t capacity, std::size_t &used, const char *bytes,
                int count) {
    if (used + static_cast<std::size_t>(count) >= capacity) return false;
    for (int k = 0; k < count; k++)
        buffer[used++] = bytes[k];
    return true;
}

} // namespace

bool console_read_line(char *buffer, std::size_t capacity, bool &cut) {
    release_held(console_line, show_on_standard_output);
    std::fflush(stdout);
    bool raw         = console_is_raw();
    std::size_t used = 0;
    bool any         = false;
    bool full        = false;
    // Bytes of a UTF-8 sequence not yet complete.
    unsigned char pending[4];
    int pending_count = 0;

    bool ended_by_line_break = false;
    // Only a dropped character that the trimmed line would have kept makes a cut: the
    // carriage return of a line ended by CR LF, just past a full buffer, loses nothing.
    bool dropped_visible = false;
    for (;;) {
        int c = std::getchar();
        if (c == EOF) break;
        any                 = true;
        ended_by_line_break = c == '\n';
        if (ended_by_line_break) break;
        if (full) {
            dropped_visible = dropped_visible || c >= ' ';
            continue;
        }
        if (raw) {
            full            = !append(buffer, capacity, used, c);
            dropped_visible = full && c >= ' ';
            continue;
        }
        pending[pending_count++] = static_cast<unsigned char>(c);
        while (pending_count > 0) {
            bool waiting = pending_count < utf8_sequence_length(pending[0]);
            for (int k = 1; k < pending_count && waiting; k++)
                waiting = (pending[k] & 0xC0) == 0x80;
            if (waiting) break;
            Utf8Char ch = decode_utf8(pending, static_cast<std::size_t>(pending_count));
            char form[4];
            int form_length = cp437_form(ch, form);
            if (!append_all(buffer, capacity, used, form, form_length)) {
                full            = true;
                dropped_visible = ch.code_point < 0 || ch.code_point >= ' ';
                pending_count   = 0;
                break;
            }
            std::memmove(pending, pending + ch.length,
                         static_cast<std::size_t>(pending_count - ch.length));
            pending_count -= ch.length;
        }
    }
    // A sequence cut short by the line's end is one invalid character.
    if (pending_count > 0 && !full) append(buffer, capacity, used, '?');
    buffer[used] = '\0';
    cut          = dropped_visible;
    if (any) note_typed_line(console_line, input_is_terminal(), ended_by_line_break);
    return any;
}

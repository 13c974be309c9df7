// The console layer on Linux: code page 437 out to a UTF-8 terminal, UTF-8 typed
// lines in as code page 437; or bytes unchanged when ORVA3_CONSOLE=cp437.
#include "platform/console.h"

#include "output/cp437.h"
#include "platform/typed_chars.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool console_is_raw() {
    const char *mode = std::getenv("ORVA3_CONSOLE");
    return mode && std::strcmp(mode, "cp437") == 0;
}

void console_write(const char *bytes, std::size_t length) {
    if (console_is_raw()) {
        std::fwrite(bytes, 1, length, stdout);
        return;
    }
    for (std::size_t i = 0; i < length; i++) {
        unsigned char utf8[3];
        int count = cp437_to_utf8(static_cast<unsigned char>(bytes[i]), utf8);
        std::fwrite(utf8, 1, static_cast<std::size_t>(count), stdout);
    }
}

void console_printf(const char *format, ...) {
    // Sized for the longest line the program prints: a notice around a 509-character answer.
    char line[4096];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length < 0) return;
    if (static_cast<std::size_t>(length) >= sizeof line) length = sizeof line - 1;
    console_write(line, static_cast<std::size_t>(length));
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
    std::fflush(stdout);
    bool raw         = console_is_raw();
    std::size_t used = 0;
    bool any         = false;
    bool full        = false;
    // Bytes of a UTF-8 sequence not yet complete.
    unsigned char pending[4];
    int pending_count = 0;

    for (;;) {
        int c = std::getchar();
        if (c == EOF) break;
        any = true;
        if (c == '\n') break;
        if (full) continue;
        if (raw) {
            full = !append(buffer, capacity, used, c);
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
            int form_length =
                ch.code_point < 0
                    ? 0
                    : typed_char_to_cp437(static_cast<std::uint32_t>(ch.code_point), form);
            if (form_length == 0) form[form_length++] = '?';
            if (!append_all(buffer, capacity, used, form, form_length)) {
                full          = true;
                pending_count = 0;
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
    cut          = full;
    return any;
}

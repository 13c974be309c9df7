// The console layer on Linux: code page 437 out to a UTF-8 terminal, UTF-8 typed
// lines in as code page 437; or bytes unchanged when ORVA3_CONSOLE=cp437.
#include "platform/console.h"

#include "output/cp437.h"
#include "platform/typed_line.h"

#include <cstdio>
#include <cstring>

void console_write(const char *bytes, std::size_t length) {
    if (console_is_raw()) {
        std::fwrite(bytes, 1, length, stdout);
        return;
    }
    for (std::size_t i = 0; i < length; i++) {
        unsigned char byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            std::putchar(byte);
            continue;
        }
        unsigned code = cp437_to_unicode[byte - 0x80];
        if (code < 0x800) {
            std::putchar(0xC0 | (code >> 6));
        } else {
            std::putchar(0xE0 | (code >> 12));
            std::putchar(0x80 | ((code >> 6) & 0x3F));
        }
        std::putchar(0x80 | (code & 0x3F));
    }
}

namespace {

// Reads one line of UTF-8 from standard input into `line`, each character in its code
// page 437 form; false when the input had already ended.
bool read_utf8_line(TypedLine &line) {
    bool any = false;
    // Bytes of a UTF-8 sequence not yet complete.
    unsigned char pending[4];
    int pending_count = 0;

    for (;;) {
        int c = std::getchar();
        if (c == EOF) break;
        any = true;
        if (c == '\n') break;
        if (line.full) continue;
        pending[pending_count++] = static_cast<unsigned char>(c);
        while (pending_count > 0) {
            bool waiting = pending_count < utf8_sequence_length(pending[0]);
            for (int k = 1; k < pending_count && waiting; k++)
                waiting = (pending[k] & 0xC0) == 0x80;
            if (waiting) break;
            Utf8Char ch = decode_utf8(pending, static_cast<std::size_t>(pending_count));
            add_typed_char(line, ch.code_point);
            std::memmove(pending, pending + ch.length,
                         static_cast<std::size_t>(pending_count - ch.length));
            pending_count -= ch.length;
        }
    }
    // A sequence cut short by the line's end is one invalid character.
    if (pending_count > 0) add_typed_char(line, -1);
    return any;
}

} // namespace

bool console_read_line(char *buffer, std::size_t capacity, bool &cut) {
    std::fflush(stdout);
    TypedLine line = begin_typed_line(buffer, capacity);
    bool any       = console_is_raw() ? read_raw_line(stdin, line) : read_utf8_line(line);
    end_typed_line(line, cut);
    return any;
}

// The console layer on Linux: code page 437 out to a UTF-8 terminal, UTF-8 typed
// lines in as code page 437; or bytes unchanged when ORVA3_CONSOLE=cp437.
#include "platform/console.h"

#include "output/cp437.h"
#include "platform/typed_chars.h"
#include "platform/typed_line.h"

#include <cstdio>
#include <cstring>

namespace {

// The code page 437 form of a decoded character: its own or closest form, "?" for a
// character with none and for an invalid sequence, nothing for one that is dropped.
// Returns its length in bytes.
int cp437_form(const Utf8Char &ch, char (&form)[4]) {
    if (ch.code_point >= 0)
        return typed_char_to_cp437(static_cast<std::uint32_t>(ch.code_point), form);
    form[0] = '?';
    return 1;
}

// Reads one line of UTF-8 from standard input into `line`, each character in its code
// page 437 form; false when the input had already ended.
bool read_utf8_line(TypedLine &line, bool &ended_by_line_break) {
    bool any = false;
    // Bytes of a UTF-8 sequence not yet complete.
    unsigned char pending[4];
    int pending_count = 0;
    for (;;) {
        int c = std::getchar();
        if (c == EOF) break;
        any = true;
        if (c == '\n') {
            ended_by_line_break = true;
            break;
        }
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

void show_console_text(std::FILE *stream, const char *bytes, std::size_t length) {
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

bool read_typed_line(TypedLine &line, bool &ended_by_line_break) {
    return console_is_raw() ? read_raw_line(stdin, line, ended_by_line_break)
                            : read_utf8_line(line, ended_by_line_break);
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

// The console layer on Linux: code page 437 out to a UTF-8 terminal, UTF-8 typed
// lines in as code page 437; or bytes unchanged when ORVA3_CONSOLE=cp437.
#include "platform/console.h"

#include "platform/typed_line.h"
#include "text/cp437.h"

#include <cstdio>
#include <cstring>

namespace {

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

bool console_takes_utf8(std::FILE *) { return !console_is_raw(); }

// A Linux terminal takes UTF-8 as it is.
void show_console_text(std::FILE *stream, const char *bytes, std::size_t length) {
    std::fwrite(bytes, 1, length, stream);
}

bool read_typed_line(TypedLine &line, bool &ended_by_line_break) {
    return console_is_raw() ? read_raw_line(stdin, line, ended_by_line_break)
                            : read_utf8_line(line, ended_by_line_break);
}

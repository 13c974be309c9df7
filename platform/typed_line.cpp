// The line buffer that every system's console layer fills, the same on every system.
#include "platform/typed_line.h"

#include "platform/typed_chars.h"

TypedLine begin_typed_line(char *buffer, std::size_t capacity) {
    return {buffer, capacity, 0, false};
}

void add_typed_byte(TypedLine &line, unsigned char byte) {
    if (line.full || line.used + 1 >= line.capacity) {
        line.full = true;
        return;
    }
    line.buffer[line.used++] = static_cast<char>(byte);
}

void add_typed_char(TypedLine &line, std::int32_t code_point) {
    char form[4];
    int length =
        code_point < 0 ? 0 : typed_char_to_cp437(static_cast<std::uint32_t>(code_point), form);
    if (length == 0) form[length++] = '?';
    if (line.full || line.used + static_cast<std::size_t>(length) >= line.capacity) {
        line.full = true;
        return;
    }
    for (int k = 0; k < length; k++)
        line.buffer[line.used++] = form[k];
}

void end_typed_line(TypedLine &line, bool &cut) {
    line.buffer[line.used] = '\0';
    cut                    = line.full;
}

bool read_raw_line(std::FILE *stream, TypedLine &line) {
    bool any = false;
    for (int c; (c = std::fgetc(stream)) != EOF;) {
        any = true;
        if (c == '\n') break;
        add_typed_byte(line, static_cast<unsigned char>(c));
    }
    return any;
}

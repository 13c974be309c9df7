// The line buffer that every system's console layer fills, the same on every system.
#include "platform/typed_line.h"

#include "platform/typed_chars.h"

namespace {

// Adds the bytes of one character whole, or drops them once the line is full; `visible`
// tells whether the character would survive the trimming of the line's end.
void add_form(TypedLine &line, const char *form, int length, bool visible) {
    if (line.full || line.used + static_cast<std::size_t>(length) >= line.capacity) {
        line.full = true;
        line.cut  = line.cut || (visible && length > 0);
        return;
    }
    for (int k = 0; k < length; k++)
        line.buffer[line.used++] = form[k];
}

} // namespace

TypedLine begin_typed_line(char *buffer, std::size_t capacity) {
    return {buffer, capacity, 0, false, false};
}

void add_typed_byte(TypedLine &line, unsigned char byte) {
    char form[1] = {static_cast<char>(byte)};
    add_form(line, form, 1, byte >= ' ');
}

void add_typed_char(TypedLine &line, std::int32_t code_point) {
    char form[4];
    int length = 1;
    if (code_point < 0)
        form[0] = '?';
    else
        length = typed_char_to_cp437(static_cast<std::uint32_t>(code_point), form);
    add_form(line, form, length, code_point < 0 || code_point >= ' ');
}

void end_typed_line(TypedLine &line, bool &cut) {
    line.buffer[line.used] = '\0';
    cut                    = line.cut;
}

bool read_raw_line(std::FILE *stream, TypedLine &line, bool &ended_by_line_break) {
    bool any = false;
    for (int c; (c = std::fgetc(stream)) != EOF;) {
        any = true;
        if (c == '\n') {
            ended_by_line_break = true;
            break;
        }
        add_typed_byte(line, static_cast<unsigned char>(c));
    }
    return any;
}

// The line buffer that every system's console layer fills, the same on every system.
#include "platform/typed_line.h"

#include "platform/typed_chars.h"

namespace {

// Adds the bytes of one character whole, or drops them once the line is full; `visible`
// tells whether the character would survive the trimming of the line's end. False when
// they were dropped.
bool add_form(TypedLine &line, const char *form, int length, bool visible) {
    line.composable = -1;
    if (line.full || line.used + static_cast<std::size_t>(length) >= line.capacity) {
        line.full = true;
        line.cut  = line.cut || (visible && length > 0);
        return false;
    }
    for (int k = 0; k < length; k++)
        line.buffer[line.used++] = form[k];
    return true;
}

// A zero byte would end the line where it stands and drop the rest without a word; it
// is a space instead, as the answer sheet makes every other control character, and the
// person is told what was stored.
void add_zero(TypedLine &line) { line.changed = add_form(line, " ", 1, false) || line.changed; }

} // namespace

TypedLine begin_typed_line(char *buffer, std::size_t capacity) {
    return {buffer, capacity, 0, false, false, false, -1};
}

void add_typed_byte(TypedLine &line, unsigned char byte) {
    if (byte == 0) {
        add_zero(line);
        return;
    }
    char form[1] = {static_cast<char>(byte)};
    add_form(line, form, 1, byte >= ' ');
}

void add_typed_char(TypedLine &line, std::int32_t code_point) {
    if (code_point == 0) {
        add_zero(line);
        return;
    }
    if (code_point < 0) {
        line.changed = add_form(line, "?", 1, true) || line.changed;
        return;
    }
    std::uint32_t typed = static_cast<std::uint32_t>(code_point);
    if (is_combining_mark(typed) && line.composable >= 0) {
        int letter      = composed_cp437(static_cast<std::uint32_t>(line.composable), typed);
        line.composable = -1;
        if (letter >= 0) {
            line.buffer[line.used - 1] = static_cast<char>(letter);
            return;
        }
    }
    // What the line has no room for is not stored at all: the cut says so, not this.
    char form[4];
    int length = typed_char_to_cp437(typed, form);
    bool kept  = stored_as_typed(typed, form, length);
    if (length == 0) {
        // Nothing stored: the letter before may still take a mark.
        line.changed = line.changed || (!kept && !line.full);
        return;
    }
    bool added   = add_form(line, form, length, typed >= ' ');
    line.changed = line.changed || (added && !kept);
    if (added && length == 1 && typed < 0x80) line.composable = code_point;
}

void end_typed_line(TypedLine &line, bool &cut, bool &changed) {
    line.buffer[line.used] = '\0';
    cut                    = line.cut;
    changed                = line.changed;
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

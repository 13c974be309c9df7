// Breaking console lines at the terminal's width, shared by the console layers of all
// systems. The terminal itself wraps a full line wherever it stands, even inside a
// word; here the last word that does not fit moves to the next line whole.
#include "platform/console_lines.h"

namespace {

// The column after showing `columns` more from the start of a row, where the terminal
// moves to the next row once one is full. A row filled exactly keeps the cursor at its
// end until the next character arrives.
int after_wrapping(int columns, int width) {
    if (width <= 0 || columns <= width) return columns;
    return (columns - 1) % width + 1;
}

// A UTF-8 character's continuation bytes add nothing to the columns of its first.
bool takes_column(const LineBreaker &line, char byte) {
    return !line.utf8 || (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

void show_held(LineBreaker &line, ShowBytes show) {
    if (line.held_length == 0) return;
    show(line.held, line.held_length);
    line.column       = after_wrapping(line.column + line.held_columns, line.width);
    line.held_length  = 0;
    line.held_columns = 0;
    line.held_space   = false;
}

// The held word no longer fits on the row: break at the space before it, if the row
// has text after its indent before that space, and indent the next row alike; a word
// wider than a whole row goes out as it is.
void overflow(LineBreaker &line, ShowBytes show) {
    int indent = line.indent * 2 < line.width ? line.indent : 0;
    if (line.held_space && line.column > indent) {
        show("\n", 1);
        for (int k = 0; k < indent; k++)
            show(" ", 1);
        line.column = indent;
        line.held_length--;
        line.held_columns--;
        for (std::size_t k = 0; k < line.held_length; k++)
            line.held[k] = line.held[k + 1];
        line.held_space = false;
        if (line.held_columns <= line.width - indent) return;
    }
    show_held(line, show);
}

void start_line(LineBreaker &line) {
    line.column      = 0;
    line.indent      = 0;
    line.past_indent = false;
}

} // namespace

void break_lines(LineBreaker &line, const char *bytes, std::size_t length, int width,
                 ShowBytes show) {
    if (width < narrowest_broken_width) {
        release_held(line, show);
        line.width = 0;
        if (length == 0) return;
        show(bytes, length);
        for (std::size_t i = 0; i < length; i++)
            if (bytes[i] == '\n')
                start_line(line);
            else if (takes_column(line, bytes[i]))
                line.column++;
        return;
    }
    line.width = width;
    for (std::size_t i = 0; i < length; i++) {
        char byte = bytes[i];
        if (byte == '\n') {
            show_held(line, show);
            show("\n", 1);
            start_line(line);
            continue;
        }
        if (!line.past_indent && byte == ' ')
            line.indent++;
        else
            line.past_indent = true;
        bool column = takes_column(line, byte);
        if (byte == ' ') show_held(line, show);
        // Room for the longest character is made before its first byte, so that a full
        // buffer never parts a character's bytes.
        if (column && line.held_length + 4 > sizeof line.held) show_held(line, show);
        if (byte == ' ') line.held_space = true;
        line.held[line.held_length++] = byte;
        if (!column) continue;
        line.held_columns++;
        if (line.column + line.held_columns > width) overflow(line, show);
    }
}

void release_held(LineBreaker &line, ShowBytes show) { show_held(line, show); }

void note_typed_line(LineBreaker &line, bool echoed, bool ended_by_line_break) {
    if (!echoed) return;
    // Typed characters without their line break: the cursor is somewhere after them.
    if (ended_by_line_break)
        start_line(line);
    else
        line.column++;
}

bool at_line_start(const LineBreaker &line) { return line.column == 0 && line.held_length == 0; }

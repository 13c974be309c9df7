// Lines broken at the terminal's width: the console layers of every system pass what
// they show through here, so that a line wider than the terminal breaks between two
// words instead of inside one. Works on the bytes as the terminal gets them: code page
// 437, one column each, or UTF-8, one column for each character.
#pragma once

#include <cstddef>

// Below this width the terminal is left to wrap lines itself: breaking at spaces would
// only make a narrow window harder to read.
inline constexpr int narrowest_broken_width = 40;

// Where the current line stands. Text after its last space is held back until the
// next space, line break or read shows whether it still fits.
struct LineBreaker {
    bool utf8;               // the bytes are UTF-8 rather than code page 437
    int width;               // the terminal's columns at the last write; 0 for none
    int column;              // columns already shown on the terminal's current row
    int indent;              // the spaces that began the current line
    bool past_indent;        // something other than a space has come since it began
    bool held_space;         // `held` starts with the space where the line may break
    std::size_t held_length; // bytes in `held`
    int held_columns;        // columns that they take
    char held[512];          // the last word, not yet shown
};

// Receives the bytes that can be shown now: passed on to the terminal unchanged.
using ShowBytes = void (*)(const char *bytes, std::size_t length);

// Shows `length` bytes through `show`. With `width` at narrowest_broken_width or more
// (the terminal's columns), a word that would pass the line's end goes to the next
// line, the space before it replaced by the line break and by the spaces that indent
// the line, so that an indented paragraph stays indented (an indent of half the width
// or more is not repeated); a word wider than the whole line is shown as it comes.
// With a smaller width, or 0 for no terminal, nothing is changed or held back.
void break_lines(LineBreaker &line, const char *bytes, std::size_t length, int width,
                 ShowBytes show);

// Shows whatever is held back, before the program waits for typed input (the cursor
// must stand after the whole prompt) or hands the terminal to another program.
void release_held(LineBreaker &line, ShowBytes show);

// After a typed line: when the terminal echoed it with its line break, the cursor
// stands at the start of a line again; without an echo it stays after the prompt.
// A line that ended without its break leaves the cursor after the typed characters.
void note_typed_line(LineBreaker &line, bool echoed, bool ended_by_line_break);

// True when the cursor stands at the start of a line.
bool at_line_start(const LineBreaker &line);

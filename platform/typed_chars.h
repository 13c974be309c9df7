// Typed characters that code page 437 lacks: the console layers of every system turn
// each typed character into the code page 437 bytes that stand closest to it.
#pragma once

#include <cstdint>

// Writes the code page 437 form of `code_point` into `out`: the character itself, its
// closest plain form (up to three bytes), or "?" when it has none; returns the number of
// bytes written. A character that only marks its neighbour or stands invisible between
// two others (a combining accent, a zero-width joiner) is dropped: 0 bytes.
int typed_char_to_cp437(std::uint32_t code_point, char (&out)[4]);

// True for a combining mark (U+0300..U+036F), which belongs to the letter before it.
bool is_combining_mark(std::uint32_t code_point);

// The code page 437 byte of the letter that `base` and the combining `mark` after it
// make together, as Unicode composes them (e and U+0301 make é); -1 when the code page
// has no such letter (A and U+0301 make Á, which it lacks).
int composed_cp437(std::uint32_t base, std::uint32_t mark);

// True when `code_point` stored as `form` (`length` bytes, from typed_char_to_cp437)
// looks to the person as they typed it: the character itself, an odd space as a space,
// an invisible character dropped. A mark dropped, a plain form or a "?" does not.
bool stored_as_typed(std::uint32_t code_point, const char *form, int length);

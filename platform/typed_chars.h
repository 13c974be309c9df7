// Typed characters that code page 437 lacks: the console layers of every system turn
// each typed character into the code page 437 bytes that stand closest to it.
#pragma once

#include <cstdint>

// Writes the code page 437 form of `code_point` into `out`: the character itself, its
// closest plain form (up to three bytes), or "?" when it has none; returns the number of
// bytes written. A character that only marks its neighbour or stands invisible between
// two others (a combining accent, a zero-width joiner) is dropped: 0 bytes.
int typed_char_to_cp437(std::uint32_t code_point, char (&out)[4]);

// Typed characters that code page 437 lacks: the console layers of every system turn
// each typed character into the code page 437 bytes that stand closest to it.
#pragma once

#include <cstdint>

// Writes the code page 437 form of `code_point` into `out`: the character itself, or
// its closest plain form (up to three bytes); returns the number of bytes written, or
// 0 when the character has no such form.
int typed_char_to_cp437(std::uint32_t code_point, char (&out)[4]);

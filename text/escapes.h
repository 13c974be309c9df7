// Control characters in what the program shows: a byte from a file, a file name or a
// message never reaches the terminal as a control character, which could move the
// cursor, ring the bell or retitle the window; it shows as its escape instead.
#pragma once

#include <cstddef>

// Puts the shown form of byte `c` at `out`: the byte itself, or for a control character
// (below 32, and 127) its escape, "\t" for a tab and the like, else "\x1B" and the like.
// Returns the length, 1 to 4; `out` is not zero-terminated.
int shown_byte(unsigned char c, char (&out)[4]);

// Writes `text` into `out` (`capacity` bytes, at least 1, zero-terminated) with every
// byte in its shown form; a text too long is cut between two forms. Returns the bytes
// written.
std::size_t escape_controls(const char *text, char *out, std::size_t capacity);

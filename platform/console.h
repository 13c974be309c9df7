// The console layer: the program speaks code page 437, a Linux terminal speaks UTF-8.
// Everything shown on standard output and every typed line passes through here.
// With ORVA3_CONSOLE=cp437 both directions carry the bytes unchanged.
#pragma once

#include <cstddef>

// True when ORVA3_CONSOLE=cp437 asks for the bytes unchanged.
bool console_is_raw();

// Shows code page 437 bytes on standard output.
void console_write(const char *bytes, std::size_t length);

// printf-style output of code page 437 text to standard output.
void console_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Reads one typed line into `buffer` (`capacity` bytes, at least 2) as code page 437,
// zero-terminated, without its line break. Characters beyond capacity - 1 are read and
// dropped up to the line's end, and `cut` tells whether any were. A character that
// code page 437 lacks is stored as its closest plain form (typed_char_to_cp437); one
// without such a form, or an invalid UTF-8 sequence, becomes "?". Returns false when
// nothing could be read (end of input).
bool console_read_line(char *buffer, std::size_t capacity, bool &cut);

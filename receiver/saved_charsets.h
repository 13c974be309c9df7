// The character sets of a body saved as text on Windows besides UTF-8: "Unicode",
// UTF-16 with a byte-order mark, and "ANSI", windows-1252, which Notepad and Outlook's
// "Guardar como" write; a save file written by the program is code page 437.
#pragma once

#include <cstddef>
#include <cstdint>

// The most bytes of UTF-8 that utf16_to_utf8 writes for `size` bytes of UTF-16: a
// character of two bytes takes up to three, one of four (a surrogate pair) four.
constexpr std::size_t utf8_size_of_utf16(std::size_t size) { return size / 2 * 3; }

// True when the `size` bytes begin with the byte-order mark of UTF-16, little or big
// endian.
bool is_utf16(const unsigned char *bytes, std::size_t size);

// Writes the UTF-16 text at `bytes` (is_utf16 true), without its byte-order mark, into
// `out` as UTF-8; `out` has room for utf8_size_of_utf16(size) bytes. A lone surrogate
// becomes U+FFFD, and an odd last byte is dropped. Returns the length.
std::size_t utf16_to_utf8(const unsigned char *bytes, std::size_t size, char *out);

// True when the bytes above 127 of a text that is no UTF-8 read as Spanish text in
// windows-1252 rather than in code page 437: more of them are Spanish letters and signs
// (á é í ó ú ñ ü, their capitals, ¿ ¡ ª º) there than in code page 437. A tie, as for a
// text of ASCII alone, is code page 437.
bool is_windows_1252(const unsigned char *bytes, std::size_t size);

// The Unicode character of a windows-1252 byte from 128 up; U+FFFD for the five bytes
// that the code page leaves undefined.
std::uint32_t windows_1252_to_unicode(unsigned char byte);

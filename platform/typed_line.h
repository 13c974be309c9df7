// A typed line as the console layers gather it: code page 437 bytes in the caller's
// buffer, whole characters only, and the rest of a line too long for it dropped. Every
// system's console layer fills one, whatever form its characters arrive in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct TypedLine {
    char *buffer;
    std::size_t capacity; // bytes, the terminating zero included (at least 2)
    std::size_t used;
    bool full;               // a character did not fit: the rest of the line is dropped
    bool cut;                // a dropped character would have stayed in the trimmed line
    bool changed;            // a character is stored otherwise than it looked (stored_as_typed)
    std::int32_t composable; // the last character, stored as its own byte, which a
                             // combining mark after it may still join; -1 for none
};

// An empty line over `buffer`.
TypedLine begin_typed_line(char *buffer, std::size_t capacity);

// Adds a byte as it came.
void add_typed_byte(TypedLine &line, unsigned char byte);

// Adds a typed character (a code point, or -1 for one that could not be decoded) in
// its code page 437 form (typed_char_to_cp437), or as "?" when it could not be decoded;
// its bytes go in whole or not at all. A combining mark first joins the letter before
// it where code page 437 has the two as one letter (composed_cp437), as Unicode's
// composition (NFC) would; only a mark that joins nothing is dropped.
void add_typed_char(TypedLine &line, std::int32_t code_point);

// Ends the line with its zero byte; `cut` tells whether anything was dropped that the
// trimmed line would have kept: control characters, which trimming removes from a line's
// end (the carriage return of CR LF just past the limit), do not count. `changed` tells
// whether a character was stored otherwise than it looked when typed.
void end_typed_line(TypedLine &line, bool &cut, bool &changed);

// Reads the bytes of one line of `stream` as they are, up to its line feed, which is not
// kept; `ended_by_line_break` tells whether the line feed came. False when the stream had
// already ended.
bool read_raw_line(std::FILE *stream, TypedLine &line, bool &ended_by_line_break);

// An answer file as it reaches the results address: a save file, or the body of a
// results e-mail saved as text, decoded or still percent-encoded, in code page 437 or
// in UTF-8. Reading one gives the save-file bytes that the loader reads.
#pragma once

#include <cstddef>

// The most bytes an answer file may hold. The largest save file has about 14,200 (27
// answers of 509 characters), the same sheet in UTF-8 about 41,800, a mail body at
// most 5,099; anything larger is no answer file.
inline constexpr std::size_t answer_file_limit = 65536;

// Save-file bytes in code page 437, for load_answers_from_memory.
struct AnswerFileText {
    char bytes[answer_file_limit];
    std::size_t length;
};

// Reads the file `name` and decodes it into `text` (decode_answer_file). Returns false,
// after reporting the problem as a load problem, when the file cannot be opened or read,
// is not an ordinary file, holds more than answer_file_limit bytes or cannot be decoded.
bool read_answer_file(const char *name, AnswerFileText &text);

// Turns the `size` bytes of an answer file (at most answer_file_limit; changed in place)
// into save-file bytes in `text`: a leading UTF-8 byte-order mark is dropped; a body
// whose first line holds an encoded line break ("%0A") is percent-decoded, its raw line
// breaks dropped; then bytes that are valid UTF-8 and hold a character of several bytes
// are taken as UTF-8 and turned into code page 437, each character with no form there
// into "?". Anything else is code page 437 already and passes unchanged. Returns false,
// after reporting the problem, for a percent sign that starts no escape or a text that
// outgrows the buffer.
bool decode_answer_file(char *bytes, std::size_t size, AnswerFileText &text);

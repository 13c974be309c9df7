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

// What an answer file turned out to hold.
enum class AnswerFileKind {
    Results,   // a results body, in `text` as a save file holds it
    Damaged,   // no whole body, but the file begins with a date line as a save file
               // does: `text` holds it decoded, and loading it shows its problems
    NoResults, // nothing of a results body
    Refused,   // a problem, already reported: unreadable, too large, a broken escape
};

struct AnswerFileRead {
    AnswerFileKind kind;
    bool exact; // for Results: every answer told apart for certain
};

// Reads the file `name` and finds its results body (read_answer_bytes). A file that
// cannot be opened or read, is not an ordinary file or holds more than
// answer_file_limit bytes is Refused, the problem reported as a load problem.
AnswerFileRead read_answer_file(const char *name, AnswerFileText &text);

// The `size` bytes of an answer file (at most answer_file_limit; changed in place)
// decoded (decode_answer_file) and searched for their results body
// (find_results_body in receiver/results_body.h).
AnswerFileRead read_answer_bytes(char *bytes, std::size_t size, AnswerFileText &text);

// Turns the `size` bytes of an answer file (at most answer_file_limit; changed in place)
// into save-file bytes in `text`: a leading UTF-8 byte-order mark is dropped; a body
// that is still percent-encoded (a "%" comes before the first space, raw line breaks
// passed over, where a decoded body's date has its space first) is percent-decoded, its
// raw line breaks dropped wherever they stand, inside an escape too; then bytes that are valid
// UTF-8 and hold a character of several bytes are taken as UTF-8 and turned into code page 437,
// each character with no form there into "?". Anything else is code page 437 already and passes
// unchanged. Returns false, after reporting the problem, for a percent sign that starts no escape
// or a text that outgrows the buffer.
bool decode_answer_file(char *bytes, std::size_t size, AnswerFileText &text);

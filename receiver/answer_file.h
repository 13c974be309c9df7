// An answer file as it reaches the results address: a save file, or the body of a
// results e-mail saved as text, decoded or still percent-encoded, in code page 437 or
// in UTF-8. Reading one gives the save-file bytes that the loader reads.
#pragma once

#include <cstddef>
#include <cstdint>

// The most bytes an answer file may hold. The largest save file has about 14,200 (27
// answers of 509 characters), the same sheet in UTF-8 about 41,800, a mail body at
// most 5,099; anything larger is no answer file.
inline constexpr std::size_t answer_file_limit = 65536;

// Save-file bytes in code page 437, for load_answers_from_memory.
struct AnswerFileText {
    char bytes[answer_file_limit];
    std::size_t length;
    // Bit k set: answer k + 1 arrived shortened for the e-mail; its "…" is not in `bytes`.
    std::uint32_t shortened_answers;
};

// The "…" (U+2026) that ended lines of a text turned into code page 437, which lacks
// it: the interview ends every answer that it shortens for the e-mail with one, and no
// typed answer can hold one. Each is the offset just past the "..." that took its place,
// in rising order. A text with more of them than the limit (a body has at most 27) has
// the first ones marked.
inline constexpr int ellipsis_limit = 4096;
struct LineEndEllipses {
    std::uint32_t ends[ellipsis_limit];
    int count;
};

// What an answer file turned out to hold.
enum class AnswerFileKind {
    Results,   // a results body, in `text` as a save file holds it
    Damaged,   // no whole body, but the file begins with a date line as a save file
               // does: `text` holds it decoded, and loading it shows its problems
    NoResults, // nothing of a results body
    Refused,   // a problem, already reported: unreadable, too large, a broken escape
};

// How far a text that began a results body got before it fell short, the furthest
// last. ORDER: the reasons in body_fault_reason.
enum class BodyFault {
    None,      // no date line at all: nothing began a body
    NoPicks,   // a date line, but no aspiration and trait picks after it
    NoRatings, // picks, but not the 282 rating digits before them
    NoAnswers, // ratings and picks, but not 27 answers between the date and the digits
};
inline constexpr int body_fault_count = 4;

// The words that say what a body that fell short lacks, in code page 437 (for None: the
// date line that begins one).
const char *body_fault_reason(BodyFault fault);

struct AnswerFileRead {
    AnswerFileKind kind;
    bool exact;                // for Results: every answer told apart for certain
    unsigned long cut_answers; // for Results: bit i set when answer i+1 was longer than
                               // answer_length characters and was cut
    BodyFault fault;           // for NoResults: how far the furthest body got
};

// Called for each results body of an answer file in order, or once for a Damaged one,
// while `text` holds it.
using AnswerBodyVisitor = void (*)(const AnswerFileText &text, const AnswerFileRead &read,
                                   void *context);

// Reads the file `name` and visits its results bodies (read_answer_bytes). A file that
// cannot be opened or read, is not an ordinary file or holds more than
// answer_file_limit bytes is Refused, the problem reported as a load problem.
AnswerFileRead read_answer_file(const char *name, AnswerFileText &text, AnswerBodyVisitor visit,
                                void *context);

// The `size` bytes of an answer file (at most answer_file_limit; changed in place)
// decoded (decode_answer_file) and searched for every results body in it, one after
// another (find_results_body in receiver/results_body.h), each visited while `text`
// holds it. Returns Results when some body was visited (`exact` when every one was
// exact), else what the bytes hold.
AnswerFileRead read_answer_bytes(char *bytes, std::size_t size, AnswerFileText &text,
                                 AnswerBodyVisitor visit, void *context);

// Where the body of a whole "mailto:" address at the start of the `size` bytes at
// `bytes` (after blanks and line breaks) begins, after its "body=", or 0 for a text that
// is no such address: the recipient and the subject are the address's own.
std::size_t mailto_body_offset(const char *bytes, std::size_t size);

// Turns the `size` bytes of an answer file (at most answer_file_limit; changed in place)
// into save-file bytes in `text`: UTF-16 with a byte-order mark is read as its UTF-8; a
// leading UTF-8 byte-order mark is dropped; a whole "mailto:" address is taken from its
// "body=" part on; a body that is still percent-encoded (a "%"
// comes before the first space, raw line breaks passed over, where a decoded body's date
// has its space first) is percent-decoded, its raw line breaks dropped wherever they
// stand, inside an escape too; then bytes that are valid UTF-8 and hold a character of
// several bytes are taken as UTF-8, and others whose bytes above 127 read as Spanish
// text in windows-1252 and not in code page 437 as windows-1252 (is_windows_1252), each
// turned into code page 437, a character with no form there into its plain form or "?".
// Anything else is code page 437 already and passes unchanged. Returns false, after
// reporting the problem, for a percent sign that starts no escape or a text that
// outgrows the buffer. `ellipses` gets the "…" that end lines of `text`.
bool decode_answer_file(char *bytes, std::size_t size, AnswerFileText &text,
                        LineEndEllipses &ellipses);

// Writes the `size` bytes at `bytes` into `out`, which has room for `capacity` bytes,
// in code page 437: read as UTF-8 when they are valid UTF-8 and hold a character of
// several bytes, else as windows-1252 when their bytes above 127 read as Spanish text in
// it (each character with no form in code page 437 as its plain form or "?"), else
// unchanged. Where a "…" ends a line, `ellipses` gets the end of its "...". Returns
// the length, or -1 when the text does not fit.
long received_text_to_cp437(const unsigned char *bytes, std::size_t size, char *out,
                            std::size_t capacity, LineEndEllipses &ellipses);

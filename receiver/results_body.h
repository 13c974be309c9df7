// The results body inside a text as it reaches the results address: a save file, a
// saved mail body, or the text of a message with a greeting before the body and a
// signature or a quoted message after it, its lines broken anywhere by a mail program
// or by copying. What is found is written back as the save file holds it.
#pragma once

#include "receiver/answer_file.h"

#include <cstddef>

// What the search found.
struct FoundBody {
    bool found;
    bool exact;                // every answer told apart for certain
    std::size_t end;           // where the body ends in the text searched
    unsigned long cut_answers; // bit i: answer i+1 held more than answer_length characters
    BodyFault fault;           // when not found: how far the furthest body got
};

// Looks through the `size` bytes of code page 437 text at `text`, from its byte `from`
// on, for the first results body (call again from its `end`, counted from `from`, for
// the next one): a date line, the 27 answers, the 282 rating digits and the 26
// aspiration and 10 trait picks, decoded or still percent-encoded (an encoded body may be
// broken anywhere, inside its escapes too). Rating digits and picks may stand on any
// number of lines; answer lines broken by a wrap are joined again, where a break counts
// as a wrap when the line before it and the next word would not have fitted in the width
// of the longest answer line, an empty line is an empty answer and there are 27 answers.
// When the rule leaves a choice, the breaks with the most room left are taken as the
// answers' ends and `exact` is false. Text before the date line and after the last pick
// is ignored. On success writes the body into `out` in the save file's layout, each
// answer cut to answer_length characters as the interview cuts a typed line
// (`cut_answers` tells which); an answer whose last line ends with a "…" of `ellipses`
// (those of the whole `text`) is written without it and marked in
// `out.shortened_answers`; an answer of one line keeps the blanks that end it. A
// "mailto:" address with the body in its "body=" part is read as the body.
FoundBody find_results_body(const char *text, std::size_t size, std::size_t from,
                            const LineEndEllipses &ellipses, AnswerFileText &out);

// True when some line of the text, at its very start (so not quoted with ">"), is a date
// stamp: the text began a results body.
bool holds_date_line(const char *text, std::size_t size);

// True when the text's first line is a date stamp, as a save file and a decoded mail
// body begin ("Junio 26, 2022").
bool begins_with_date_line(const char *text, std::size_t size);

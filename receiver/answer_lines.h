// The answers of a results body told apart again after a mail program or a copy broke
// their lines: which line breaks are the body's own and which a wrap put in.
#pragma once

#include "model/bank.h"

// A line of text without its line end.
struct TextLine {
    const char *start;
    int length;
};

// The lines of one answer, counted from the first answer line.
struct AnswerSpan {
    int first;
    int count;
};

struct AnswerJoin {
    bool joined; // the lines make 27 answers
    bool exact;  // and no other reading of them would
};

// Splits the `count` answer lines into the 27 answers. An empty line is an empty answer;
// a break between two lines is a wrap when the earlier line, a space and the next line's
// first word would not fit in the width of the longest line that holds a space (a line
// without one may be a word longer than the width). When the rule finds fewer answers
// than 27, the wraps with the most room left become answers' ends (the next line's
// capital breaking a tie) and the result is not exact; when the lines cannot make 27
// answers at all, `joined` is false.
AnswerJoin join_answer_lines(const TextLine *lines, int count,
                             AnswerSpan (&answers)[demographic_count]);

// Telling wrapped answers apart. A mail program breaks a line only where the next word
// would not fit, so a break after a short line is the body's own; only the breaks
// after full lines are in doubt.
#include "receiver/answer_lines.h"

namespace {

// Line breaks looked at; a body's answer lines are far fewer (results_body.cpp).
constexpr int break_limit = 2048;

bool has_inner_space(const TextLine &line) {
    for (int i = 1; i < line.length; i++)
        if (line.start[i] == ' ') return true;
    return false;
}

int first_word_length(const TextLine &line) {
    int i = 0;
    while (i < line.length && line.start[i] == ' ')
        i++;
    int start = i;
    while (i < line.length && line.start[i] != ' ')
        i++;
    return i - start;
}

bool starts_like_an_answer(const TextLine &line) {
    unsigned char c = static_cast<unsigned char>(line.start[0]);
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c >= 0x80;
}

// A break between two lines that hold text: how much room the earlier line left beyond
// the next word (below 0: the word would not have fitted, so a wrap may have put it).
struct Break {
    int line; // the earlier line
    int room;
    bool capital;
    bool ends_answer;
};

// Whether break a should end an answer before break b.
bool more_like_an_end(const Break &a, const Break &b) {
    if (a.room != b.room) return a.room > b.room;
    return a.capital && !b.capital;
}

} // namespace

AnswerJoin join_answer_lines(const TextLine *lines, int count,
                             AnswerSpan (&answers)[demographic_count]) {
    if (count < demographic_count || count > break_limit) return {false, false};
    int width = 0, widest = 0;
    for (int i = 0; i < count; i++) {
        if (lines[i].length > widest) widest = lines[i].length;
        if (has_inner_space(lines[i]) && lines[i].length > width) width = lines[i].length;
    }
    if (width == 0) width = widest;

    static Break breaks[break_limit];
    int break_count = 0, pieces = 0, certain = 0;
    for (int i = 0; i < count; i++) {
        bool text = lines[i].length > 0;
        if (!text || i == 0 || lines[i - 1].length == 0) {
            pieces++; // an empty answer, or the first line of a run of text
            continue;
        }
        Break &b = breaks[break_count++];
        b        = {i - 1, width - lines[i - 1].length - 1 - first_word_length(lines[i]),
                    starts_like_an_answer(lines[i]), false};
        certain += b.room >= 0;
    }
    int ends = demographic_count - pieces;
    if (ends < 0 || ends > break_count) return {false, false};
    for (int chosen = 0; chosen < ends; chosen++) {
        Break *best = nullptr;
        for (int k = 0; k < break_count; k++)
            if (!breaks[k].ends_answer && (!best || more_like_an_end(breaks[k], *best)))
                best = &breaks[k];
        best->ends_answer = true;
    }

    int answer = 0, k = 0;
    answers[0] = {0, 1};
    for (int i = 1; i < count; i++) {
        bool wrapped = k < break_count && breaks[k].line == i - 1;
        if (wrapped && !breaks[k++].ends_answer)
            answers[answer].count++;
        else
            answers[++answer] = {i, 1};
    }
    // Only one reading when every break, or none, must end an answer.
    return {true, ends == 0 || ends == break_count || certain == ends};
}

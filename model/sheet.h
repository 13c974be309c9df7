// The answer sheet: the person's answers, item for item as the question bank asks them.
// It is the one place answers live; presenters, fills and the save file write it.
#pragma once

#include "model/bank.h"

inline constexpr int answer_length = 509; // characters of one typed answer

// Which answer of a pair is meant: the person as they are now, or as they were. The
// interview asks each in a pass of its own; the receiving side calls them times.
enum Pass {
    CURRENT_PASS = 0, // "ACTUALMENTE"
    PAST_PASS    = 1, // "ANTERIORMENTE"
};
inline constexpr int pass_count = 2;

// The two answers of an item: now (`current`) and in the past (`past`); 0 is unanswered.
struct AnswerPair {
    int current;
    int past;
};

struct AnswerSheet {
    char demographic[demographic_count][answer_length + 1];
    AnswerPair ratings[statement_count];            // 1..7
    AnswerPair aspiration_picks[aspiration_places]; // aspiration numbers 1..14
    AnswerPair trait_picks[trait_places];           // trait numbers 1..28
};

extern AnswerSheet answer_sheet;

// The member of a pair that a pass selects: 0 `current`, 1 `past`.
inline int &pass_answer(AnswerPair &pair, int pass) { return pass == 0 ? pair.current : pair.past; }
inline int pass_answer(const AnswerPair &pair, int pass) {
    return pass == 0 ? pair.current : pair.past;
}

// Makes `text` the answer to demographic `item`: its first 509 characters, each
// control character a space, so that every answer fits one line of the save file.
void store_answer(int item, const char *text);

// True when every item is answered, and then sets part 1, item 0, pass 0; otherwise
// false, with the position of the first unanswered item (the part 1..4, the 0-based
// item of the part and the pass, 0 now or 1 the past).
bool all_answered(int &part, int &item, int &pass);

// Empties every answer; the program state is left as it is.
void clear_answer_sheet();

// True when `sheet` holds no answer at all.
bool sheet_is_empty(const AnswerSheet &sheet);

// True when `a` and `b` hold the same answers.
bool same_answers(const AnswerSheet &a, const AnswerSheet &b);

// True when one of the first `count` pairs holds `value` in the member `pass` selects.
bool rank_taken(const AnswerPair *pairs, int count, int value, int pass);

// The first number that two of the `places` picks of `pass` hold, or 0 when none is
// repeated (empty places aside). The interview never repeats one; a file may.
int repeated_pick(const AnswerPair *picks, int places, int pass);

// The words of the two passes, for every place that names one.
struct PassNames {
    const char *title;  // the report's tables of answers
    const char *prompt; // the interview's prompts
    const char *suffix; // the table's column names
    const char *word;   // the table's column descriptions
    const char *page;   // the analysis pages
};
extern const PassNames pass_names[]; // pass_count of them, indexed by Pass

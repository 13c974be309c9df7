// The process-wide answer sheet and program state, their resets, and where the first
// unanswered item of the sheet stands.
#include "model/sheet.h"
#include "model/state.h"

#include <cstring>

// Holds the process's single answer sheet and answers questions about it: where its first gap
// stands, whether two sheets agree, and which numbers a ranking already holds. Zero means
// unanswered throughout, in a number as in the first byte of a text, so zeroed memory is an empty
// sheet. The ranking functions take picks, length and pass, so one loop serves aspirations and
// traits alike.
AnswerSheet answer_sheet;
ProgramState program_state = {false, false, false, false, stdout};

void store_answer(int item, const char *text) {
    char *answer = answer_sheet.demographic[item];
    // The unsigned cast below keeps accented letters, negative where char is signed, from becoming
    // spaces.
    int length   = 0;
    for (; length < answer_length && text[length] != '\0'; length++)
        answer[length] = static_cast<unsigned char>(text[length]) < 32 ? ' ' : text[length];
    // At most index 509, the slot's last byte. Storing "Ana" over "Mariana" leaves "ana" behind
    // the zero.
    answer[length] = '\0';
}

namespace {

// The first place of a ranking whose pick in `pass` is missing, or -1.
int first_open_place(const AnswerPair *picks, int places, int pass) {
    for (int k = 0; k < places; k++)
        if (pass_answer(picks[k], pass) == 0) return k;
    return -1;
}

} // namespace

bool all_answered(int &part, int &item, int &pass) {
    pass = 0;
    for (item = 0; item < demographic_count; item++)
        if (!answer_sheet.demographic[item][0]) {
            part = 1;
            return false;
        }
    for (item = 0; item < statement_count; item++)
        if (!answer_sheet.ratings[item].current || !answer_sheet.ratings[item].past) {
            part = 2;
            return false;
        }
    struct {
        int part;
        const AnswerPair *picks;
        int places;
    } const rankings[] = {
        {3, answer_sheet.aspiration_picks, aspiration_places},
        {4, answer_sheet.trait_picks,      trait_places     },
    };
    // Within a ranking the present pass is searched whole before the past: with place 3 open now
    // and place 1 open in the past, the result is part 3, item 2, pass 0.
    for (const auto &ranking : rankings)
        for (pass = 0; pass < pass_count; pass++) {
            item = first_open_place(ranking.picks, ranking.places, pass);
            if (item >= 0) {
                part = ranking.part;
                return false;
            }
        }
    // The searches leave `item` at -1 and `pass` at 2, so the position is set afresh.
    part = 1;
    item = 0;
    pass = 0;
    return true;
}

void clear_answer_sheet() { std::memset(&answer_sheet, 0, sizeof answer_sheet); }

bool sheet_is_empty(const AnswerSheet &sheet) {
    static const AnswerSheet empty = {};
    return same_answers(sheet, empty);
}

bool same_answers(const AnswerSheet &a, const AnswerSheet &b) {
    // A text ends at its zero byte; what stands after it in the slot is no answer.
    for (int item = 0; item < demographic_count; item++)
        if (std::strcmp(a.demographic[item], b.demographic[item]) != 0) return false;
    // The pairs are plain ints without padding, so equal bytes mean equal answers.
    return std::memcmp(a.ratings, b.ratings, sizeof a.ratings) == 0 &&
           std::memcmp(a.aspiration_picks, b.aspiration_picks, sizeof a.aspiration_picks) == 0 &&
           std::memcmp(a.trait_picks, b.trait_picks, sizeof a.trait_picks) == 0;
}

void reset_program_state() { program_state = {false, false, false, false, stdout}; }

int repeated_pick(const AnswerPair *picks, int places, int pass) {
    // The earliest second occurrence decides: 4, 7, 7, 4 gives 7, not 4.
    for (int k = 0; k < places; k++)
        for (int j = 0; j < k; j++)
            if (pass_answer(picks[k], pass) >= 1 &&
                pass_answer(picks[k], pass) == pass_answer(picks[j], pass))
                return pass_answer(picks[k], pass);
    return 0;
}

bool rank_taken(const AnswerPair *pairs, int count, int value, int pass) {
    // A `value` of 0 would match an unanswered place.
    for (int k = 0; k < count; k++)
        if (pass_answer(pairs[k], pass) == value) return true;
    return false;
}

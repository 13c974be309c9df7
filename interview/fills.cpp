// The test commands' fills: a whole sheet at once, so that the results can be seen
// without answering every item.
#include "interview/fills.h"

#include "model/bank.h"
#include "model/sheet.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

namespace {

void fill_sample_answers() {
    for (int i = 0; i < demographic_count; i++) {
        std::strncpy(answer_sheet.demographic[i], demographic_items[i].sample_answer,
                     answer_length);
        answer_sheet.demographic[i][answer_length] = '\0';
    }
}

// Draws a number 1..offered for place j that no earlier place of the pass holds.
void draw_pick(AnswerPair *pairs, int j, int offered, int pass) {
    int value;
    do {
        value = random_below(offered) + 1;
    } while (rank_taken(pairs, j, value, pass));
    pass_answer(pairs[j], pass) = value;
}

} // namespace

void fill_uniform(int rating) {
    assert(rating >= 1 && rating <= rating_count);
    fill_sample_answers();
    for (AnswerPair &pair : answer_sheet.ratings)
        pair = {rating, rating};
    for (int j = 0; j < aspiration_places; j++)
        answer_sheet.aspiration_picks[j] = {aspiration_count - j, j + 1};
    for (int j = 0; j < trait_places; j++)
        answer_sheet.trait_picks[j] = {trait_count - j, j + 1};
}

void fill_random() {
    fill_sample_answers();
    for (AnswerPair &rating : answer_sheet.ratings) {
        rating.current = random_below(rating_count) + 1;
        rating.past    = random_below(rating_count) + 1;
    }
    for (int j = 0; j < aspiration_places; j++)
        for (int pass = 0; pass < pass_count; pass++)
            draw_pick(answer_sheet.aspiration_picks, j, aspiration_count, pass);
    for (int j = 0; j < trait_places; j++)
        for (int pass = 0; pass < pass_count; pass++)
            draw_pick(answer_sheet.trait_picks, j, trait_count, pass);
}

int random_below(int n) { return n * (std::rand() & 16383) / 16384; }

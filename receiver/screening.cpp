// The screening of the sheets before the analysis counts them: runs of one rating and
// the share of extreme answers, and the list of the sheets left out or in doubt.
#include "receiver/screening.h"

#include "model/sheet.h"

#include <cstring>

namespace {

// Copies `text` into `out`, cut at a character's start when it is too long.
void copy_name(char (&out)[listed_name], const char *text) {
    std::size_t length = std::strlen(text);
    if (length >= listed_name) {
        length = listed_name - 1;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            length--;
    }
    std::memcpy(out, text, length);
    out[length] = '\0';
}

} // namespace

void read_careless_signs(CarelessSigns &signs) {
    signs = {};
    for (int time = 0; time < pass_count; time++) {
        int run = 0, previous = 0;
        for (const AnswerPair &pair : answer_sheet.ratings) {
            int rating = pass_answer(pair, time);
            run        = rating > 0 && rating == previous ? run + 1 : rating > 0 ? 1 : 0;
            previous   = rating;
            if (run > signs.longest_run[time]) signs.longest_run[time] = run;
            signs.rated += rating > 0;
            signs.extremes += rating == 1 || rating == rating_count;
        }
        signs.doubtful = signs.doubtful || signs.longest_run[time] >= doubtful_run;
    }
}

void start_screening(Screening &screening, bool without_doubtful) {
    // The list's entries are written as they are taken, so only the counts start anew.
    screening.without_doubtful = without_doubtful;
    screening.read             = 0;
    screening.copies           = 0;
    screening.doubtful         = 0;
    screening.used             = 0;
    screening.listed           = 0;
}

bool screen_sheet(Screening &screening, const SheetOrigin &origin) {
    screening.read++;
    CarelessSigns signs;
    read_careless_signs(signs);
    bool copy   = origin.duplicate_of[0] != '\0';
    bool counts = !copy && !(signs.doubtful && screening.without_doubtful);
    if (copy)
        screening.copies++;
    else if (signs.doubtful)
        screening.doubtful++;
    if (counts) screening.used++;
    if ((copy || signs.doubtful) && screening.listed < listed_sheets) {
        ListedSheet &listed = screening.sheet[screening.listed++];
        copy_name(listed.name, origin.name);
        copy_name(listed.first, origin.duplicate_of);
        listed.signs    = signs;
        listed.left_out = !counts;
    }
    return counts;
}

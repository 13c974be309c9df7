// The process-wide answer sheet and program state, and their resets.
#include "model/sheet.h"
#include "model/state.h"

#include <cstring>

AnswerSheet answer_sheet;
ProgramState program_state = {false, false, false, false, stdout, 0};

void store_answer(int item, const char *text) {
    char *answer = answer_sheet.demographic[item];
    int length   = 0;
    for (; length < answer_length && text[length] != '\0'; length++)
        answer[length] = static_cast<unsigned char>(text[length]) < 32 ? ' ' : text[length];
    answer[length] = '\0';
}

void clear_answer_sheet() { std::memset(&answer_sheet, 0, sizeof answer_sheet); }

void reset_program_state() { program_state = {false, false, false, false, stdout, 0}; }

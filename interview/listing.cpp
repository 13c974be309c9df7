// Listing mode: the whole question bank printed as it is held, tags included.
#include "interview/driver.h"

#include "model/bank.h"
#include "platform/console.h"

// Reads nothing but the constant tables, so it needs no answer sheet and no position. Numbers
// start at 1, as in the interview, and a blank line parts one table from the next.
void print_question_bank() {
    for (int i = 0; i < demographic_count; i++)
        console_printf("#%d: %s\n", i + 1, demographic_items[i].label);
    console_printf("\n");
    for (int i = 0; i < statement_count; i++) {
        const Statement &s = statements[i];
        // A reversed statement of ray 3, type "b", not general and not skipped, begins "Ray 3b,
        // REVERTIR, Incluir: ".
        console_printf("#%d: Ray %d%s%s, %s, %s: %s\n", i + 1, s.ray, statement_type_letter(s),
                       s.flags & GENERAL ? " general" : "", s.reversed ? "REVERTIR" : "normal",
                       s.skipped ? "SALTAR" : "Incluir", s.text);
    }
    console_printf("\n");
    for (int i = 0; i < aspiration_count; i++)
        console_printf("#%d: Ray %d: %s\n", i + 1, aspirations[i].ray, aspirations[i].text);
    console_printf("\n");
    for (int i = 0; i < trait_count; i++)
        console_printf("#%d: Ray %d: %s\n", i + 1, traits[i].ray, traits[i].text);
}

// The presenters of parts 3 and 4: one place of a ranking, for now or for the past.
// Aspirations and traits share one design and differ only in counts and wording.
#include "interview/items.h"

#include "model/bank.h"
#include "output/cp437.h"
#include "output/writer.h"
#include "platform/console.h"

#include <cstdio>

namespace {

// What ask_place needs to run either part. The strings are printf formats whose arguments
// ask_place fixes, so both rankings must use the same conversions in the same order: `heading`
// takes place and total, `prompt` the pass word and then the highest number.
struct Ranking {
    // Points into the answer sheet: a pick assigned through it is stored there directly.
    AnswerPair *picks;
    int places;
    // Larger than `places` in both rankings (14 against 13, 28 against 5), so a free number is
    // left even at the last place.
    int offered;
    const char *(*text_of)(int number); // the text of number 1..offered
    const char *heading;
    const char *ranked_header;
    const char *open_header;
    const char *earlier_answer;
    const char *prompt;
    const char *kept_answer;
    const char *out_of_range;
    const char *already_taken;
};

// Numbers start at 1 and the table at 0: number 14 reads aspirations[13]. There is no range check,
// so the caller must rule out 0 and numbers above the count.
const char *aspiration_text(int number) { return aspirations[number - 1].text; }
const char *trait_text(int number) { return traits[number - 1].text; }

// clang-format off
const Ranking aspiration_ranking = {
    answer_sheet.aspiration_picks, aspiration_places, aspiration_count, aspiration_text,
    "Aspiración más elevada #%d/%d:\n"_cp437,
    " Aspiraciones que ya se han clasificado:\n",
    "\n Aspiraciones que aún NO se han clasificado:\n"_cp437,
    "AVISO: Ya ha respondido a esta aspiración anteriormente. Usted indicó: #%d\n"_cp437,
    "Para usted %s, cuál de las aspiraciones arriba indicadas es la más aplicable (1-%d): "_cp437,
    "AVISO: Manteniendo la respuesta anterior para esta aspiración: #%d\n"_cp437,
    "ERROR: Aspiración inválida. Introduzca un número del 1 al %d.\n"_cp437,
    "ERROR: Aspiración %d ya seleccionada. Por favor ingrese un nuevo número.\n"_cp437,
};

// Initialised by position: two strings swapped would still compile and print the wrong message, so
// keep the order of Ranking's members.
const Ranking trait_ranking = {
    answer_sheet.trait_picks, trait_places, trait_count, trait_text,
    "Rasgos a transformar #%d/%d:\n",
    " Rasgos que ya se han clasificado:\n",
    "\n Rasgos que aún NO se han clasificado:\n"_cp437,
    "AVISO: Ya ha respondido a este rasgo anteriormente. Usted indicó: #%d\n"_cp437,
    "Para usted %s, cuál de los rasgos arriba indicados es el más aplicable (1-%d): "_cp437,
    "AVISO: Manteniendo la respuesta anterior para este rasgo #%d\n",
    "AVISO: Rasgo inválido. Introduzca un número del 1 al %d.\n"_cp437,
    "AVISO: Rasgo %d ya seleccionado. Por favor ingrese un nuevo número.\n"_cp437,
};
// clang-format on

const char *const pass_words[2] = {"ACTUALMENTE", "ANTERIORMENTE en el pasado"};

// Lists the picks of the earlier places, then the numbers still open, and asks until a number is
// accepted, an earlier pick is kept or a command leaves. Now and past are ranked apart: `pass`
// chooses which member of each pair is read, compared and written.
CommandCode ask_place(const Ranking &ranking, int place, int pass) {
    char line[line_buffer_size];

    console_printf(ranking.heading, place + 1, ranking.places);
    // At the first place nothing is ranked yet, so both headers are left out and the whole offer
    // follows the heading.
    if (place > 0) {
        console_printf("%s", ranking.ranked_header);
        for (int k = 0; k < place; k++) {
            int v = pass_answer(ranking.picks[k], pass);
            // The person can jump ahead and leave an earlier place at 0; text_of(0) would read
            // before the table.
            if (v < 1) continue;
            // Number 9 in the second place starts "#2 (9): ". The entry is built in `line` because
            // print_wrapped needs text it may change.
            std::snprintf(line, sizeof line, "#%d (%d): %s", k + 1, v, ranking.text_of(v));
            print_wrapped(line, 1);
        }
        console_printf("%s", ranking.open_header);
    }
    for (int number = 1; number <= ranking.offered; number++) {
        if (rank_taken(ranking.picks, place, number, pass)) continue;
        std::snprintf(line, sizeof line, "%d: %s", number, ranking.text_of(number));
        print_wrapped(line, 1);
    }

    int previous = pass_answer(ranking.picks[place], pass);
    if (previous) console_printf(ranking.earlier_answer, previous);
    for (;;) {
        console_printf(ranking.prompt, pass_words[pass], ranking.offered);
        CommandCode code = read_command(line);
        if (code == CommandCode::AskAgain) continue;
        if (code != CommandCode::Answer) return code;
        if (!line[0] && previous) {
            console_printf(ranking.kept_answer, previous);
            break;
        }
        int v = leading_integer(line);
        // The range comes first, so that 0, from an empty line or one without digits, never
        // reaches rank_taken, where it would match an unanswered place.
        if (v < 1 || v > ranking.offered) {
            console_printf(ranking.out_of_range, ranking.offered);
        } else if (rank_taken(ranking.picks, place, v, pass)) {
            console_printf(ranking.already_taken, v);
        } else {
            // Only the sheet changes here; the driver saves it on Answer.
            pass_answer(ranking.picks[place], pass) = v;
            break;
        }
    }
    write_text("\n");
    return CommandCode::Answer;
}

} // namespace

CommandCode ask_aspiration(int place, int pass) {
    return ask_place(aspiration_ranking, place, pass);
}

CommandCode ask_trait(int place, int pass) { return ask_place(trait_ranking, place, pass); }

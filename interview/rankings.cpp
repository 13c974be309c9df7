// The presenters of parts 3 and 4: one place of a ranking, for now or for the past.
// Aspirations and traits share one design and differ only in counts and wording. A
// pass never holds one number at two places: a number picked from another place
// changes places with the one that stood here.
#include "interview/items.h"

#include "model/bank.h"
#include "output/writer.h"
#include "platform/console.h"
#include "text/cp437.h"

#include <cstdio>

namespace {

struct Ranking {
    AnswerPair *picks;
    int places;
    int offered;
    const char *(*text_of)(int number); // the text of number 1..offered
    const char *heading;
    const char *ranked_header;
    const char *open_header;
    const char *earlier_answer;
    const char *prompt;
    const char *kept_answer;
    const char *out_of_range;
    const char *exchanged; // the number, the other place, the number it takes instead
    const char *emptied;   // the number, the other place, left without a number
};

// Numbers start at 1 and the table at 0: number 14 reads aspirations[13]. There is no range check,
// so the caller must rule out 0 and numbers above the count.
const char *aspiration_text(int number) { return aspirations[number - 1].text; }
const char *trait_text(int number) { return traits[number - 1].text; }

// clang-format off
const Ranking aspiration_ranking = {
    answer_sheet.aspiration_picks, aspiration_places, aspiration_count, aspiration_text,
    CP437_FORMAT_TAKING("Aspiración más elevada #%d/%d:\n", 0, 0),
    " Aspiraciones que ya se han clasificado:\n",
    "\n Aspiraciones que aún NO se han clasificado:\n"_cp437,
    CP437_FORMAT_TAKING("AVISO: Ya ha respondido a esta aspiración anteriormente. Usted indicó: #%d\n", 0),
    CP437_FORMAT_TAKING("Para usted %s, cuál de las aspiraciones arriba indicadas es la más aplicable (1-%d): ", "", 0),
    CP437_FORMAT_TAKING("AVISO: Manteniendo la respuesta anterior para esta aspiración: #%d\n", 0),
    CP437_FORMAT_TAKING("ERROR: Aspiración inválida. Introduzca un número del 1 al %d.\n", 0),
    CP437_FORMAT_TAKING("AVISO: La aspiración #%d estaba en el lugar #%d; ese lugar toma ahora la #%d.\n", 0, 0, 0),
    CP437_FORMAT_TAKING("AVISO: La aspiración #%d estaba en el lugar #%d; ese lugar queda vacío y se le volverá a "
                        "preguntar.\n", 0, 0),
};

const Ranking trait_ranking = {
    answer_sheet.trait_picks, trait_places, trait_count, trait_text,
    "Rasgos a transformar #%d/%d:\n",
    " Rasgos que ya se han clasificado:\n",
    "\n Rasgos que aún NO se han clasificado:\n"_cp437,
    CP437_FORMAT_TAKING("AVISO: Ya ha respondido a este rasgo anteriormente. Usted indicó: #%d\n", 0),
    CP437_FORMAT_TAKING("Para usted %s, cuál de los rasgos arriba indicados es el más aplicable (1-%d): ", "", 0),
    "AVISO: Manteniendo la respuesta anterior para este rasgo #%d\n",
    CP437_FORMAT_TAKING("AVISO: Rasgo inválido. Introduzca un número del 1 al %d.\n", 0),
    "AVISO: El rasgo #%d estaba en el lugar #%d; ese lugar toma ahora el #%d.\n",
    CP437_FORMAT_TAKING("AVISO: El rasgo #%d estaba en el lugar #%d; ese lugar queda vacío y se le volverá a "
                        "preguntar.\n", 0, 0),
};
// clang-format on

// The place other than `place` whose number in `pass` is `value`, or -1.
int other_place_holding(const Ranking &ranking, int place, int value, int pass) {
    for (int k = 0; k < ranking.places; k++)
        if (k != place && pass_answer(ranking.picks[k], pass) == value) return k;
    return -1;
}

// Stores `value` at `place`; the other place that held it takes this place's number.
void store_pick(const Ranking &ranking, int place, int value, int pass) {
    int &here = pass_answer(ranking.picks[place], pass);
    int other = other_place_holding(ranking, place, value, pass);
    if (other >= 0) {
        pass_answer(ranking.picks[other], pass) = here;
        if (here)
            console_printf(ranking.exchanged, value, other + 1, here);
        else
            console_printf(ranking.emptied, value, other + 1);
    }
    here = value;
}

// The places of the pass that hold a number, then the numbers that no other place
// holds; the number of this place stays among them, so it can be typed again.
void print_lists(const Ranking &ranking, int place, int pass) {
    char line[line_buffer_size];
    bool any_other = false;
    for (int k = 0; k < ranking.places; k++)
        any_other = any_other || (k != place && pass_answer(ranking.picks[k], pass) >= 1);
    if (place > 0 || any_other) {
        console_printf("%s", ranking.ranked_header);
        for (int k = 0; k < ranking.places; k++) {
            int v = pass_answer(ranking.picks[k], pass);
            if (k == place || v < 1) continue;
            std::snprintf(line, sizeof line, "#%d (%d): %s", k + 1, v, ranking.text_of(v));
            print_wrapped(line, WrapIndent::Hanging);
        }
        console_printf("%s", ranking.open_header);
    }
    for (int number = 1; number <= ranking.offered; number++) {
        if (other_place_holding(ranking, place, number, pass) >= 0) continue;
        std::snprintf(line, sizeof line, "%d: %s", number, ranking.text_of(number));
        print_wrapped(line, WrapIndent::Hanging);
    }
}

Command ask_place(const Ranking &ranking, int place, int pass) {
    char line[line_buffer_size];

    console_printf(ranking.heading, place + 1, ranking.places);
    print_lists(ranking, place, pass);
    int previous = pass_answer(ranking.picks[place], pass);
    if (previous) console_printf(ranking.earlier_answer, previous);
    for (;;) {
        console_printf(ranking.prompt, pass_names[pass].prompt, ranking.offered);
        Command command = read_command(line);
        if (command.code == CommandCode::AskAgain) continue;
        if (command.code != CommandCode::Answer) return command;
        if (!line[0] && previous) {
            console_printf(ranking.kept_answer, previous);
            break;
        }
        int v = 0; // stays 0, out of range, unless the line is one whole number
        whole_number(line, v);
        if (v >= 1 && v <= ranking.offered) {
            store_pick(ranking, place, v, pass);
            break;
        }
        console_printf(ranking.out_of_range, ranking.offered);
    }
    write_text(console_writer, "\n");
    return answered;
}

} // namespace

Command ask_aspiration(int place, int pass) { return ask_place(aspiration_ranking, place, pass); }

Command ask_trait(int place, int pass) { return ask_place(trait_ranking, place, pass); }

// The presenters of parts 1 and 2: free-text questions, and statements rated as the
// person is now and as they were in the past.
#include "interview/items.h"

#include "model/bank.h"
#include "model/sheet.h"
#include "model/state.h"
#include "output/writer.h"
#include "platform/console.h"
#include "text/cp437.h"

#include <cstdio>
#include <cstring>

Command ask_demographic(int item) {
    char line[line_buffer_size];
    char *answer = answer_sheet.demographic[item];
    bool changed = false;

    console_printf("Pregunta inicial #%d/%d:\n", item + 1, demographic_count);
    if (answer[0])
        console_printf(CP437_FORMAT(
            "AVISO: Ya ha respondido a esta pregunta antes. Usted indicó: %s\n", answer));
    for (;;) {
        console_printf("Ingrese: %s: ", demographic_items[item].prompt);
        Command command = read_command(line, &changed);
        if (command.code == CommandCode::AskAgain) continue;
        if (command.code != CommandCode::Answer) return command;
        if (line[0] || answer[0]) break;
        console_print("ERROR: Ingrese algo (incluso si es \"anónimo\" o \"desconocido\").\n"_cp437);
    }
    if (line[0]) {
        store_answer(item, line);
        // What the person sees on the screen is what they typed; when the stored answer
        // differs (a mark dropped, a quote straightened, a tab made a space), they must
        // know before they rely on it.
        if (changed || std::strcmp(answer, line) != 0)
            console_printf(CP437_FORMAT("AVISO: Su respuesta se guardó así: %s\n", answer));
    } else {
        console_printf("AVISO: Manteniendo la respuesta anterior para esta pregunta: %s\n", answer);
    }
    write_text(console_writer, "\n");
    return answered;
}

namespace {

// Completes the prompt's first word, for each pass. ORDER: Pass
constexpr const char *rating_leads[] = {"Ingrese c", "C"};
static_assert(sizeof rating_leads / sizeof rating_leads[0] == pass_count);

void print_info_line(const Statement &statement) {
    // For ray 2 with type letter "a" and the GENERAL bit set, neither reversed nor skipped, this
    // prints "INFO: Rayo 2a general, normal, incluir".
    console_printf("INFO: Rayo %d%s%s, %s, %s\n", statement.ray, statement_type_letter(statement),
                   statement.flags & GENERAL ? " general" : "",
                   statement.reversed ? "INVERTIDO" : "normal",
                   statement.skipped ? "SALTAR" : "incluir");
}

} // namespace

Command ask_statement(int item, AnswerKept kept) {
    char line[line_buffer_size];
    const Statement &statement = statements[item];
    AnswerPair &rating         = answer_sheet.ratings[item];

    console_printf(CP437_FORMAT("Afirmación #%d/%d:\n", item + 1, statement_count));
    std::snprintf(line, sizeof line, "%s", statement.text);
    print_wrapped(line, WrapIndent::Even);
    if (program_state.info_mode) print_info_line(statement);
    console_print("La afirmación anterior puede ser:\n"_cp437);
    for (int k = 1; k <= rating_count; k++)
        console_printf("  %d) %s: %s.\n", k, answer_scale[k].abbreviation, answer_scale[k].label);

    for (int pass = 0; pass < pass_count; pass++) {
        int previous = pass_answer(rating, pass);
        if (previous)
            console_printf(CP437_FORMAT(
                "AVISO: Ya ha respondido a esta afirmación anteriormente. Usted indicó: %d (%s)\n",
                previous, answer_scale[previous].abbreviation));
        for (;;) {
            console_printf(CP437_FORMAT("%sómo es que aplica a usted la afirmación %s (1-%d): ",
                                        rating_leads[pass], pass_names[pass].prompt, rating_count));
            Command command = read_command(line);
            if (command.code == CommandCode::AskAgain) continue;
            if (command.code != CommandCode::Answer) return command;
            if (!line[0] && previous) {
                console_printf(CP437_FORMAT(
                    "AVISO: Manteniendo la respuesta anterior para esta afirmación: #%d (%s)\n",
                    previous, answer_scale[previous].abbreviation));
                break;
            }
            // Anything after the number ("3,5", "4-5", "2a") means something else than
            // the number: v stays 0 and the line is refused like any other invalid one.
            int v = 0;
            whole_number(line, v);
            int tens = v / 10, units = v % 10;
            bool pair_typed = pass == 0 && tens >= 1 && tens <= rating_count && units >= 1 &&
                              units <= rating_count;
            if (pair_typed) {
                rating = {tens, units};
                console_printf(
                    "AVISO: Asigne una respuesta %d (%s) a ACTUALMENTE y responda %d (%s) a "
                    "ANTERIORMENTE.\n",
                    tens, answer_scale[tens].abbreviation, units, answer_scale[units].abbreviation);
                write_text(console_writer, "\n");
                return answered;
            }
            if (v >= 1 && v <= rating_count) {
                pass_answer(rating, pass) = v;
                // The driver saves it now, so that it outlives an end of input or a Ctrl-C
                // at the past prompt.
                if (pass == 0) kept();
                break;
            }
            console_printf(CP437_FORMAT(
                "ERROR: Afirmación inválida. Introduzca un número del 1 al %d.\n", rating_count));
        }
    }
    write_text(console_writer, "\n");
    return answered;
}

// The command reader: every typed line passes here. Command words are matched in any
// mix of capitals, with spaces around them; the test commands begin with "~".
#include "interview/commands.h"

#include "interview/fills.h"
#include "model/bank.h"
#include "model/state.h"
#include "output/writer.h"
#include "platform/console.h"
#include "text/cp437.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

namespace {

inline constexpr int argument_limit = 1000000000;

// The moving words only give the move; the driver announces it once it knows the move
// can be made (announce_move), so an impossible one shows only its error.
Command move_back(int n) { return {CommandCode::MoveBy, n >= 2 ? -n : -1}; }

Command skip_ahead(int n) { return {CommandCode::MoveBy, n >= 2 ? n : 1}; }

Command go_to_item(int n) { return {CommandCode::GoToItem, (n < 1 ? 1 : n) - 1}; }

Command go_to_part(int n) {
    if (n < 1) n = 1;
    console_printf(CP437_FORMAT("AVISO: Desplazándose a la Parte%d.\n\n", n));
    return {CommandCode::GoToPart, n};
}

Command go_to_final(int) {
    console_print("AVISO: Desplazándose hasta la primera pregunta no contestada.\n\n"_cp437);
    return {CommandCode::Final, 0};
}

Command restart(int) {
    console_print("AVISO: Reiniciando desde cero!\n\n");
    return {CommandCode::Restart, 0};
}

Command show_help(int) {
    console_print("\n");
    write_wrapped(
        console_writer,
        "Bienvenido a la ayuda del ORVAIII. Escriba su respuesta a cada pregunta y luego "
        "presione <Entrar>. También puede escribir cualquiera de los siguientes comandos, "
        "con mayúsculas o minúsculas:"_cp437);
    console_print(
        "  deshacer: Si comete un error al responder, escriba \"deshacer\" para restaurar la pregunta.\n"
        "  regresar <#>: Por ejemplo, \"regresar 7\" para retroceder 7 preguntas.\n"
        "  saltar <#>: Por ejemplo, \"saltar 3\" para saltar las siguientes 3 preguntas.\n"
        "  desplazar <#>: Por ejemplo, \"desplazar 109\" para desplazarse a la pregunta #109.\n"
        "  parte <#>: Por ejemplo, \"parte 2\" para desplazarse a la Parte 2: Sección de declaraciones.\n"
        "  final: Para desplazarse hasta la primera pregunta no contestada o desplegar los resultados si se ha terminado.\n"
        "  reiniciar: Reiniciar la prueba desde cero; sus respuestas anteriores quedan guardadas en una copia (orva3.bak).\n"
        "  ayuda: Mostrar esta lista de ayuda.\n\n"_cp437);
    return {CommandCode::AskAgain, 0};
}

// How a command word must stand in the line, spaces around it aside. A moving word may
// take one number, but nothing else: "partera" or "saltar en paracaídas" are answers
// that merely begin with the word.
enum class Match {
    Whole,      // the line is the word
    WithNumber, // the word, then nothing or one whole number (see whole_number)
};

constexpr int command_word_count = 8;
struct CommandWord {
    const char *word;
    Match match;
    Command (*run)(int argument); // the argument is read after the word
};

// clang-format off
// Tried in order; the first match wins.
constexpr CommandWord command_words[] = {
    //  word         match              action
    {"ayuda",     Match::Whole,      show_help},
    {"deshacer",  Match::WithNumber, move_back},
    {"regresar",  Match::WithNumber, move_back},
    {"saltar",    Match::WithNumber, skip_ahead},
    {"desplazar", Match::WithNumber, go_to_item},
    {"parte",     Match::WithNumber, go_to_part},
    {"final",     Match::Whole,      go_to_final},
    {"reiniciar", Match::Whole,      restart},
};
// clang-format on
static_assert(sizeof command_words / sizeof command_words[0] == command_word_count);

// "~/d": every rating d (1..7), and rankings in a fixed order.
CommandCode uniform_fill(const char *line) {
    int v = static_cast<signed char>(line[2]) - '0';
    if (v < 1) v = 1;
    if (v > rating_count) v = rating_count;
    fill_uniform(v);
    console_printf(
        "AVISO: Todas las respuestas han sido configuradas como #%d. Ingrese \"final\" para "
        "mostrar los resultados.\n",
        v);
    return CommandCode::AskAgain;
}

// "~?seed": random answers; the order of the draws fixes what a seed gives.
CommandCode random_fill(const char *line) {
    if (line[2] != '\0') std::srand(static_cast<unsigned>(leading_integer(line + 2)));
    fill_random();
    console_print("AVISO: Todas las respuestas han sido generadas aleatoriamente. Ingrese "
                  "\"final\" para mostrar los resultados.\n");
    return CommandCode::AskAgain;
}

CommandCode toggle_info(const char *) {
    program_state.info_mode = !program_state.info_mode;
    console_printf(
        CP437_FORMAT("AVISO: Modo de información %s.\n", program_state.info_mode ? "ON" : "OFF"));
    return CommandCode::AskAgain;
}

CommandCode last_item(const char *) {
    console_print("AVISO: Saltar a la última pregunta de la sección actual.\n\n"_cp437);
    return CommandCode::LastItem;
}

CommandCode show_results(const char *) {
    console_print("AVISO: Mostrando resultados.\n\n");
    return CommandCode::ShowResults;
}

CommandCode leave_to_review(const char *) {
    console_print("AVISO: Saliendo del programa.\n");
    return CommandCode::LeaveToReview;
}

constexpr int test_command_count = 6;
struct TestCommand {
    char letter; // the character after "~"
    CommandCode (*run)(const char *line);
};

// clang-format off
// Not listed by the help: they are for checking the program.
constexpr TestCommand test_commands[] = {
    //  letter  action
    {'i',  toggle_info},
    {'z',  last_item},
    {'f',  show_results},
    {'x',  leave_to_review},
    {'/',  uniform_fill},
    {'?',  random_fill},
};
// clang-format on
static_assert(sizeof test_commands / sizeof test_commands[0] == test_command_count);

// The white space of C's isspace: space, tab, line feed, vertical tab, form feed, return.
bool is_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

const char *skip_spaces(const char *text) {
    while (*text == ' ')
        text++;
    return text;
}

// True when `line` begins with `word` (lower-case ASCII) in any mix of capitals.
bool begins_with_word(const char *line, const char *word) {
    for (; *word; line++, word++)
        if (*line != *word && !(*word >= 'a' && *word <= 'z' && *line == *word - 'a' + 'A'))
            return false;
    return true;
}

// `text` when it begins with `command`'s word in the way the word must stand, else null.
const char *after_word(const CommandWord &command, const char *text) {
    if (!begins_with_word(text, command.word)) return nullptr;
    const char *rest = text + std::strlen(command.word);
    int ignored;
    bool fits = command.match == Match::Whole ? !*skip_spaces(rest)
                                              : !*skip_spaces(rest) || whole_number(rest, ignored);
    return fits ? rest : nullptr;
}

} // namespace

int leading_integer(const char *text) {
    while (is_white_space(*text))
        text++;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') text++;
    long long value = 0;
    for (; is_digit(*text); text++)
        if (value <= argument_limit) value = value * 10 + (*text - '0');
    if (value > argument_limit) value = argument_limit;
    return static_cast<int>(negative ? -value : value);
}

bool whole_number(const char *text, int &value) {
    const char *at = skip_spaces(text);
    if (*at == '-' || *at == '+') at++;
    if (!is_digit(*at)) return false;
    while (is_digit(*at))
        at++;
    if (*skip_spaces(at)) return false;
    value = leading_integer(text);
    return true;
}

void announce_move(const Command &move) {
    assert(move.code == CommandCode::MoveBy || move.code == CommandCode::GoToItem);
    int n = move.argument;
    if (move.code == CommandCode::GoToItem)
        console_printf(CP437_FORMAT("AVISO: Desplazándose a la pregunta #%d.\n\n", n + 1));
    else if (n <= -2)
        console_printf("AVISO: Restaurando %d preguntas.\n\n", -n);
    else if (n < 0)
        console_print("AVISO: Restaurando una pregunta.\n\n");
    else if (n >= 2)
        console_printf("AVISO: Saltando %d preguntas.\n\n", n);
    else
        console_print("AVISO: Saltando una pregunta.\n\n");
}

Command read_command(char *line, bool *changed) {
    bool cut;
    if (!console_read_line(line, line_buffer_size, cut, changed)) {
        line[0] = '\0';
        return {CommandCode::EndOfInput, 0};
    }
    // The rest of an overlong line is gone; the person has to know it.
    if (cut)
        console_printf(
            CP437_FORMAT("AVISO: Su respuesta tenía más de %d caracteres; se guardaron solo los "
                         "primeros %d.\n",
                         answer_length, answer_length));
    // Blanks at the end are never part of an answer: nobody sees them, and a mail
    // program that keeps a line's trailing space as a soft break would join the line
    // to the next one.
    std::size_t length = std::strlen(line);
    while (length > 0 && static_cast<unsigned char>(line[length - 1]) <= ' ')
        line[--length] = '\0';

    for (const CommandWord &command : command_words)
        if (const char *rest = after_word(command, skip_spaces(line)))
            return command.run(leading_integer(rest));
    if (line[0] == '~' && line[1] != '\0')
        for (const TestCommand &command : test_commands)
            if (line[1] == command.letter) return {command.run(line), 0};
    return {CommandCode::Answer, 0};
}

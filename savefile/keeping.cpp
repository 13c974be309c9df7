// Where the answers stay between runs: which file holds them, the backups that keep the
// answers a save would write over, and the notices that name the command going on from
// each. No answer is ever lost to a restart or to a run from another file.
#include "savefile/savefile.h"

#include "model/sheet.h"
#include "output/cp437.h"
#include "output/escapes.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/interrupt.h"
#include "platform/shell_words.h"

#include <cstdio>
#include <cstring>

namespace {

inline constexpr int backup_limit = 9999; // orva3-9999.bak is the last backup name tried

// A name as a word of a command is cut at this size (no path is near it), so that the
// notices that show the program's and a file's fit goodbye_size.
inline constexpr std::size_t word_size    = 512;
inline constexpr std::size_t goodbye_size = 2048;

// How the notices name the program, as a word of a command, in code page 437.
char program_word[word_size];
// The file that holds the answers, as the person gave its name (a command-line argument
// or save_file_name, both there for the whole run); null for none.
const char *answers_name;
// orva3.sav holds answers that the sheet does not: they move aside before the next save.
bool save_holds_other_answers;

// `text`, a name in the system's character set, as one word of a command that the
// person can type, in code page 437.
void command_word(const char *text, char *out, std::size_t capacity) {
    char word[word_size];
    char shown[word_size];
    escape_controls(shell_word(text, word, sizeof word) ? word : text, shown, sizeof shown);
    system_text_to_cp437(shown, out, capacity);
}

// Ctrl-C says what the end of input says; it must know the moment that changes.
void answers_now_in(const char *name) {
    answers_name = name;
    char goodbye[goodbye_size];
    compose_where_answers_stay(goodbye, sizeof goodbye);
    set_interrupt_goodbye(goodbye);
}

void ignore_message(const char *, void *) {}

// Reads the save file `name` into `sheet` without a word, leaving the answer sheet as
// it was; false when it cannot be opened.
bool peek_answers(const char *name, AnswerSheet &sheet) {
    std::FILE *file = open_for_reading(name);
    if (!file) return false;
    static AnswerSheet kept;
    kept = answer_sheet;
    set_load_message_handler(ignore_message, nullptr);
    load_answers(file);
    set_load_message_handler(nullptr, nullptr);
    std::fclose(file);
    sheet        = answer_sheet;
    answer_sheet = kept;
    return true;
}

// The first backup name that nothing has: orva3.bak, orva3-2.bak, orva3-3.bak, ...
bool free_backup_name(char (&name)[32]) {
    for (int n = 1; n <= backup_limit; n++) {
        if (n == 1)
            std::snprintf(name, sizeof name, "%s", backup_file_name);
        else
            std::snprintf(name, sizeof name, "orva3-%d.bak", n);
        if (!name_is_taken(name)) return true;
    }
    return false;
}

// Clears orva3.sav out of the way of a save: to a backup, with the notice that names
// it, or into nothing when it holds no answer at all. What cannot be read is kept too,
// since nobody can tell that it holds nothing. True when the way is clear.
bool move_save_file_aside() {
    if (!name_is_taken(save_file_name)) return true;
    static AnswerSheet held;
    if (peek_answers(save_file_name, held) && sheet_is_empty(held))
        return std::remove(save_file_name) == 0;
    char backup[32];
    if (!free_backup_name(backup) || !rename_over(save_file_name, backup)) return false;
    char word[64];
    command_word(backup, word, sizeof word);
    console_printf("AVISO: Sus respuestas anteriores quedan en %s; para recuperarlas, ejecute: "
                   "%s %s\n",
                   backup, program_word, word);
    return true;
}

} // namespace

void start_keeping_answers(const char *program) {
    if (program && started_by_path(program))
        command_word(program, program_word, sizeof program_word);
    else
        std::snprintf(program_word, sizeof program_word, "orva3");
    save_holds_other_answers = false;
    answers_now_in(nullptr);
}

void answers_loaded_from(const char *name) {
    answers_now_in(name);
    save_holds_other_answers = false;
    if (std::strcmp(name, save_file_name) == 0 || !name_is_taken(save_file_name)) return;
    static AnswerSheet saved;
    save_holds_other_answers = !peek_answers(save_file_name, saved) ||
                               (!sheet_is_empty(saved) && !same_answers(saved, answer_sheet));
}

bool save_file_holds_other_answers() { return save_holds_other_answers; }

void set_answers_aside() {
    save_holds_other_answers = !move_save_file_aside();
    answers_now_in(nullptr);
}

bool save_answers() {
    if (save_holds_other_answers) {
        if (!move_save_file_aside()) return false;
        save_holds_other_answers = false;
    }
    Replacement file;
    if (!begin_replacement(file, save_file_name, LineEnds::System)) return false;
    write_answers(file.stream, false);
    if (!finish_replacement(file, true)) return false;
    if (answers_name != save_file_name) answers_now_in(save_file_name);
    return true;
}

void autosave() {
    if (!save_answers())
        console_printf("ERROR: ¡No fue posible crear el archivo de autoguardado %s!\n"_cp437,
                       save_file_name);
}

void compose_where_answers_stay(char *out, std::size_t capacity) {
    if (!answers_name) {
        std::snprintf(out, capacity, "%s", "");
    } else if (std::strcmp(answers_name, save_file_name) == 0) {
        std::snprintf(out, capacity,
                      "AVISO: Sus respuestas quedan guardadas en %s. Para continuar, vuelva a "
                      "ejecutar %s en esta carpeta.\n",
                      save_file_name, program_word);
    } else {
        char escaped[word_size];
        char shown[word_size];
        char word[word_size];
        escape_controls(answers_name, escaped, sizeof escaped);
        system_text_to_cp437(escaped, shown, sizeof shown);
        command_word(answers_name, word, sizeof word);
        std::snprintf(out, capacity,
                      "AVISO: Sus respuestas quedan guardadas en %s. Para continuar, ejecute: "
                      "%s %s\n",
                      shown, program_word, word);
    }
}

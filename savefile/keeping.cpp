// Where the answers stay between runs: which file holds them, the backups that keep the
// answers a save would write over, and the notices that name the command going on from
// each. No answer is ever lost to a restart or to a run from another file.
#include "savefile/savefile.h"

#include "model/sheet.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/interrupt.h"
#include "savefile/file_text.h"
#include "text/cp437.h"
#include "text/escapes.h"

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
// The last save of the sheet failed: the file named holds older answers, if any.
bool last_save_failed;
// The person has been told that the answers are not being saved.
bool told_not_saving;

// `text`, a name in the system's character set, as one word of a command that the
// person can type, in code page 437.
void command_word(const char *text, char *out, std::size_t capacity) {
    char word[word_size];
    char shown[word_size];
    escape_controls(shell_word(text, word, sizeof word) ? word : text, shown, sizeof shown);
    system_text_to_cp437(shown, out, capacity);
}

// Ctrl-C says what the end of input says; it must know the moment that changes.
void answers_now_in(const char *name, bool failed = false) {
    answers_name     = name;
    last_save_failed = failed;
    char goodbye[goodbye_size];
    compose_where_answers_stay(goodbye, sizeof goodbye);
    set_interrupt_goodbye(goodbye);
}

// Reads the save file `name` into `sheet` without a word, leaving the answer sheet as
// it was; false when it cannot be opened. `problems` counts what did not load cleanly.
bool peek_answers(const char *name, AnswerSheet &sheet, int &problems) {
    std::FILE *file = open_for_reading(name);
    if (!file) return false;
    static AnswerSheet kept;
    kept     = answer_sheet;
    problems = load_save_file(file, nullptr);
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
// it, or into nothing when it holds no answer at all. What cannot be read, or does not
// load cleanly, is kept too, since nobody can tell that it holds nothing. True when the way is
// clear.
bool move_save_file_aside() {
    if (!name_is_taken(save_file_name)) return true;
    static AnswerSheet held;
    int problems = 0;
    if (peek_answers(save_file_name, held, problems) && problems == 0 && sheet_is_empty(held))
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
    told_not_saving          = false;
    answers_now_in(nullptr);
}

void answers_loaded_from(const char *name, int problems) {
    answers_now_in(name);
    // What was misread from a damaged file differs from what the file holds.
    bool loaded_save_file    = std::strcmp(name, save_file_name) == 0;
    save_holds_other_answers = loaded_save_file && problems > 0;
    if (loaded_save_file || !name_is_taken(save_file_name)) return;
    static AnswerSheet saved;
    int saved_problems       = 0;
    save_holds_other_answers = !peek_answers(save_file_name, saved, saved_problems) ||
                               saved_problems > 0 ||
                               (!sheet_is_empty(saved) && !same_answers(saved, answer_sheet));
}

bool save_file_holds_other_answers() { return save_holds_other_answers; }

void set_answers_aside() {
    save_holds_other_answers = !move_save_file_aside();
    answers_now_in(nullptr);
}

namespace {

// Writes the sheet to orva3.sav, first moving aside what must not be written over.
bool write_save_file() {
    if (save_holds_other_answers) {
        if (!move_save_file_aside()) return false;
        save_holds_other_answers = false;
    }
    Replacement file;
    if (!begin_replacement(file, save_file_name, LineEnds::System)) return false;
    write_answers(file.stream, false);
    return finish_replacement(file, true);
}

} // namespace

bool save_answers() {
    bool saved = write_save_file();
    if (saved && (answers_name != save_file_name || last_save_failed))
        answers_now_in(save_file_name);
    else if (!saved && !last_save_failed)
        answers_now_in(answers_name, true);
    return saved;
}

void autosave() {
    if (save_answers()) return;
    console_printf(CP437_FORMAT("ERROR: ¡No fue posible crear el archivo de autoguardado %s!\n",
                                save_file_name));
    if (told_not_saving) return;
    told_not_saving = true;
    console_print("AVISO: Sus respuestas no se están guardando; el programa volverá a "
                  "intentarlo después de cada respuesta.\n"_cp437);
}

bool folder_keeps_answers() {
    Replacement file;
    if (!begin_replacement(file, save_file_name, LineEnds::System)) return false;
    write_answers(file.stream, false);
    return abandon_replacement(file);
}

void compose_where_answers_stay(char *out, std::size_t capacity) {
    if (!answers_name) {
        std::snprintf(out, capacity, "%s",
                      last_save_failed
                          ? "AVISO: Sus respuestas de esta sesión no quedaron guardadas.\n"_cp437
                          : "");
        return;
    }
    // The name as the person can read it, control characters escaped.
    char escaped[word_size], shown[word_size];
    escape_controls(answers_name, escaped, sizeof escaped);
    system_text_to_cp437(escaped, shown, sizeof shown);
    // After a failed save the file holds the answers before the last ones.
    int length =
        last_save_failed
            ? std::snprintf(out, capacity,
                            CP437_FORMAT("AVISO: Sus últimas respuestas no se pudieron guardar; %s "
                                         "conserva las anteriores. ",
                                         shown))
            : std::snprintf(out, capacity, "AVISO: Sus respuestas quedan guardadas en %s. ", shown);
    if (length < 0 || static_cast<std::size_t>(length) >= capacity) return;
    if (std::strcmp(answers_name, save_file_name) == 0) {
        std::snprintf(out + length, capacity - length,
                      "Para continuar, vuelva a ejecutar %s en esta carpeta.\n", program_word);
    } else {
        char word[word_size];
        command_word(answers_name, word, sizeof word);
        std::snprintf(out + length, capacity - length, "Para continuar, ejecute: %s %s\n",
                      program_word, word);
    }
}

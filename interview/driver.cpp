// The interview driver: the program's one loop. It owns the position, asks the item
// there, and turns each presenter's command into a move, a save, a restart or the
// results; it alone decides when the sheet is saved. It alone ends the interview, when
// standard input ends; Ctrl-C ends it the same way, with the same goodbye, from the
// platform's handler.
#include "interview/driver.h"

#include "delivery/delivery.h"
#include "interview/items.h"
#include "model/bank.h"
#include "model/settings.h"
#include "model/sheet.h"
#include "model/texts.h"
#include "output/writer.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/interrupt.h"
#include "platform/terminal.h"
#include "platform/working_folder.h"
#include "savefile/file_text.h"
#include "savefile/savefile.h"
#include "text/cp437.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace {

// The states of the walk; each handler does its work and names the next one.
enum class Step {
    Reset,
    ResumeCheck,
    EnterPart,
    AskItem,
    Advance,
    EndCheck,
    Deliver,
    ReviewPrompt,
    Leave
};

struct PartEntry {
    const char *heading;
    const char *const *introduction; // nullptr for parts without one
};

// clang-format off
const PartEntry part_entries[] = {
    //  heading                                          introduction
    {"Parte 1/4: Preguntas iniciales",                nullptr},
    {"Parte 2/4: Afirmaciones",                       nullptr},
    {"Parte 3/4: Aspiraciones más elevadas"_cp437,    &aspirations_intro_text},
    {"Parte 4/4: Rasgos a Transformar",               &traits_intro_text},
};
// clang-format on
static_assert(sizeof part_entries / sizeof part_entries[0] == part_count);

// True when the bytes that a save file can hold (64 KiB) can be read from `file`, which
// then stands at its start again. A file that opens may still refuse its bytes: a range
// locked by another program, a disk error.
bool bytes_readable(std::FILE *file) {
    char scratch[4096];
    for (int k = 0; k < 16; k++)
        if (std::fread(scratch, 1, sizeof scratch, file) < sizeof scratch) break;
    return !std::ferror(file) && std::fseek(file, 0, SEEK_SET) == 0;
}

// Opens the save file `name` to load it; null when there is none (no file, or a folder
// in its place). One that is there but cannot be read ends the program: a new test
// would replace it at the first save once it could be written again.
std::FILE *open_saved_answers(const char *name) {
    ReadFailure failure;
    std::FILE *file = open_for_reading(name, failure);
    if (file && bytes_readable(file)) return file;
    if (!file && failure != ReadFailure::Unreadable) return nullptr;
    if (file) std::fclose(file);
    console_printf_names("ERROR: No fue posible leer el archivo guardado %s; cierre el programa "
                         "que lo tenga abierto y vuelva a intentarlo.\n",
                         name);
    std::exit(1);
}

Step reset_interview(InterviewPosition &at) {
    // Answers that a restart could not move aside belong to the test just left.
    std::FILE *saved =
        save_file_holds_other_answers() ? nullptr : open_saved_answers(save_file_name);
    clear_answer_sheet();
    console_print("Bienvenido al ORVA III: Veltrano. Versión 3.\n"_cp437);
    console_printf("%s", credit_notice);
    console_printf(date_notice_format, program_date, results_address);
    console_printf("Web: %s\n\n", web_address);
    write_paragraph(console_writer, instructions_text);
    if (!saved) {
        at.part = 1;
        return Step::EnterPart;
    }
    answers_loaded_from(save_file_name, load_save_file(saved, save_file_name));
    std::fclose(saved);
    return Step::ResumeCheck;
}

Step resume_check(InterviewPosition &at) {
    if (all_answered(at.part, at.item, at.pass)) {
        console_print("AVISO: Ha completado todas las respuestas. Escriba \"final\" para ver los "
                      "resultados.\n");
        at.part = 1;
        return Step::EnterPart;
    }
    console_print("AVISO: Tiene una prueba en curso. Escriba \"reiniciar\" si quiere empezar de\n"
                  "nuevo.\n");
    return Step::AskItem;
}

Step enter_part(InterviewPosition &at) {
    assert(at.part >= 1); // "parte" raises a smaller number to 1; only a larger one is told off
    if (at.part > part_count) {
        console_print("AVISO: No es posible saltar más allá de la Parte 4.\n"_cp437);
        at.part = part_count;
    }
    const PartEntry &entry = part_entries[at.part - 1];
    write_heading(console_writer, entry.heading);
    if (entry.introduction) write_paragraph(console_writer, *entry.introduction);
    at.pass = 0;
    at.item = 0;
    return Step::AskItem;
}

// Saves the sheet while the interview goes on: after each answer that a presenter hands
// back, the rating now that a statement keeps before it asks the past, and a jump to
// the last item of a pass. A failed save is told, and tried again the next time.
void keep_answer() { autosave(); }

// `at` is a real item: asking it has already brought a move beyond the pass back.
Command present(const InterviewPosition &at) {
    assert(at.part >= 1 && at.part <= part_count);
    assert(at.item >= 0 && at.item < part_size(at.part));
    switch (at.part) {
    case 1: return ask_demographic(at.item);
    case 2: return ask_statement(at.item, keep_answer);
    case 3: return ask_aspiration(at.item, at.pass);
    default: return ask_trait(at.item, at.pass);
    }
}

// Moves back by one from the first item of a pass: to the last item of the pass or
// part before.
void cross_back(InterviewPosition &at) {
    if (at.pass == 1) {
        at.pass = 0;
    } else {
        at.part--;
        at.pass = last_pass(at.part);
    }
    at.item = part_size(at.part) - 1;
}

// Moves by `move.argument` items (MoveBy) or to item `move.argument` (GoToItem). A move
// that can be made is announced; one beyond the pass is not, as asking the item bounds
// it with its error alone.
void move_to(InterviewPosition &at, const Command &move) {
    bool by           = move.code == CommandCode::MoveBy;
    at.item           = by ? at.item + move.argument : move.argument;
    bool crosses_back = by && at.item == -1 && at.part > 1;
    if (crosses_back) cross_back(at);
    if (crosses_back || (at.item >= 0 && at.item < part_size(at.part))) announce_move(move);
}

Step ask_item(InterviewPosition &at) {
    int size = part_size(at.part);
    if (at.item < 0) {
        console_print("ERROR: No es posible retroceder antes del reactivo #1.\n");
        at.item = 0;
    }
    if (at.item >= size) {
        console_printf(
            CP437_FORMAT("ERROR: No es posible avanzar más allá del reactivo #%d.\n", size));
        at.item = size - 1;
    }
    Command command = present(at);
    switch (command.code) {
    case CommandCode::Answer: keep_answer(); return Step::Advance;
    case CommandCode::Restart: set_answers_aside(); return Step::Reset;
    case CommandCode::ShowResults: return Step::Deliver;
    case CommandCode::LeaveToReview: return Step::ReviewPrompt;
    case CommandCode::LastItem:
        at.item = size - 2;
        keep_answer();
        return Step::Advance;
    case CommandCode::MoveBy:
    case CommandCode::GoToItem: move_to(at, command); break;
    case CommandCode::GoToPart: at.part = command.argument; return Step::EnterPart;
    case CommandCode::Final:
        return all_answered(at.part, at.item, at.pass) ? Step::Deliver : Step::AskItem;
    case CommandCode::EndOfInput: return Step::Leave;
    case CommandCode::AskAgain: break;
    }
    return Step::AskItem;
}

Step advance(InterviewPosition &at) {
    if (++at.item < part_size(at.part)) return Step::AskItem;
    if (++at.pass <= last_pass(at.part)) {
        at.item = 0;
        return Step::AskItem;
    }
    if (++at.part <= part_count) return Step::EnterPart;
    return Step::EndCheck;
}

Step end_check(InterviewPosition &at) {
    if (all_answered(at.part, at.item, at.pass)) return Step::Deliver;
    console_print(
        "AVISO: Ha llegado al final de la prueba, pero aún no todos los reactivos han sido "
        "contestados\n"_cp437);
    return Step::AskItem;
}

Step review_prompt(InterviewPosition &at) {
    char line[line_buffer_size];
    console_print("\n");
    write_wrapped(console_writer,
                  "Presione <Entrar> para revisar sus respuestas desde el comienzo de la prueba. "
                  "También puede cerrar esta ventana para salir del programa."_cp437);
    if (read_command(line).code == CommandCode::EndOfInput) return Step::Leave;
    // Either way the position is where the review begins: the first unanswered item,
    // or the first item of all.
    all_answered(at.part, at.item, at.pass);
    return Step::AskItem;
}

// At the end of input. On a terminal the person sees the program stop: say where the
// answers are and how to go on; Ctrl-C's handler says the same (set_interrupt_goodbye).
int leave() {
    if (output_is_terminal()) {
        char notice[2048];
        compose_where_answers_stay(notice, sizeof notice);
        console_end_partial_line();
        console_printf("%s", notice);
    }
    return 0;
}

// Makes the working folder this interview's (locked until release_working_folder), before
// anything is read or written there, or says why it cannot be; false, with no lock held,
// when the program must end without writing anything: another copy holds the folder, or
// the folder would not keep the answers.
bool take_working_folder() {
    if (!lock_working_folder()) {
        console_printf(
            CP437_FORMAT("ERROR: El ORVA III ya está abierto en esta carpeta, en otra ventana. "
                         "Continúe la prueba en esa ventana, o ciérrela y vuelva a intentarlo.\n%s",
                         folder_lock_hint));
        return false;
    }
    char folder[4096];
    working_folder_path(folder, sizeof folder);
    if (working_folder_is_temporary()) {
        console_printf_names(CP437_FORMAT(
            "ERROR: El programa se está ejecutando desde una carpeta temporal (%s), que Windows "
            "borra: sus respuestas se perderían. Extraiga primero el archivo .zip (clic derecho, "
            "\"Extraer todo\") y ejecute orva3.exe desde la carpeta extraída.\n",
            folder));
        release_working_folder();
        return false;
    }
    if (!folder_keeps_answers()) {
        console_printf_names(
            CP437_FORMAT("ERROR: No es posible guardar respuestas en la carpeta %s. Copie el "
                         "programa a una carpeta en la que pueda escribir (por ejemplo, "
                         "Documentos) y ejecútelo desde allí.\n",
                         folder));
        release_working_folder();
        return false;
    }
    return true;
}

// The last save, once the reports are written and before the e-mail request, which
// attaches orva3.sav only when it holds these answers; true when it was written.
bool save_with_results() {
    bool saved = save_answers();
    if (saved)
        console_printf("AVISO: Archivo creado guardado %s\n", save_file_name);
    else
        console_printf("ERROR: No fue posible crear el archivo para guardar %s!\n", save_file_name);
    return saved;
}

} // namespace

void finish_test() {
    deliver_results();
    send_mail_request(save_with_results());
}

int run_interview(int argc, char **argv) {
    // First, so that the window waits after every other exit hook has shown its output.
    hold_window_at_exit();
    InterviewPosition at = {1, 0, 0};
    Step step            = Step::Reset;
    start_keeping_answers(argc > 0 ? argv[0] : nullptr);
    end_program_on_interrupt();
    std::FILE *named = nullptr;
    if (argc > 1) {
        named = open_saved_answers(argv[1]);
        if (!named) {
            // The listing is what such an argument has always given; the line on
            // standard error tells a mistyped name from a wish for the listing.
            const char *error =
                "orva3: no fue posible abrir %s; se muestra el banco de preguntas.\n";
            console_error_printf_names(error, argv[1]);
            print_question_bank();
            // The listing has scrolled the first line away.
            console_error_printf_names(error, argv[1]);
            return 0;
        }
    }
    if (!take_working_folder()) {
        if (named) std::fclose(named);
        return 1;
    }
    if (named) {
        answers_loaded_from(argv[1], load_save_file(named, argv[1]));
        std::fclose(named);
        step = Step::ResumeCheck;
    }
    for (;;) {
        switch (step) {
        case Step::Reset: step = reset_interview(at); break;
        case Step::ResumeCheck: step = resume_check(at); break;
        case Step::EnterPart: step = enter_part(at); break;
        case Step::AskItem: step = ask_item(at); break;
        case Step::Advance: step = advance(at); break;
        case Step::EndCheck: step = end_check(at); break;
        case Step::Deliver:
            finish_test();
            step = Step::ReviewPrompt;
            break;
        case Step::ReviewPrompt: step = review_prompt(at); break;
        case Step::Leave: {
            // The lock goes with the process; a caller that goes on needs it gone now.
            int status = leave();
            release_working_folder();
            return status;
        }
        }
    }
}

// The options of the command line, one row each, and the usage that lists them. An
// argument that does not begin with "-" names a save file for the interview; the
// options of the receiving side start it instead.
#include "app/arguments.h"

#include "interview/driver.h"
#include "model/settings.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "receiver/analysis_command.h"
#include "receiver/csv.h"
#include "receiver/table_command.h"
#include "receiver/xlsx.h"
#include "text/cp437.h"

#include <cstdio>
#include <cstring>

namespace {

// Writes to standard output or to standard error.
using Printer = void (*)(const char *format, ...);

// The usage, around the list of options. Lines stay within 80 columns.
const char *const usage_head =
    "Uso: orva3 [--] [ARCHIVO]\n"
    "     orva3 opción\n"
    "\n"
    "ORVA III es un cuestionario sobre los siete rayos de la psicología esotérica.\n"
    "Sin ARCHIVO empieza la prueba, o la continúa donde quedó en orva3.sav; con\n"
    "ARCHIVO, continúa desde las respuestas guardadas en él. Con --tabla, califica\n"
    "los archivos de respuestas que se le indican y escribe una tabla CSV, una fila\n"
    "por cada hoja de respuestas (por cada cuerpo de resultados y cada archivo\n"
    "guardado adjunto de un mensaje), y dice en la salida de errores qué mensaje no\n"
    "dio ninguna y por qué; --codigos describe cada columna de esa tabla, y\n"
    "--analisis evalúa con esas respuestas las afirmaciones del cuestionario: la\n"
    "consistencia de cada escala (alfa y omega), con qué escala va cada afirmación,\n"
    "cómo se relacionan las escalas y qué respuestas quedan en blanco. Con --excel,\n"
    "el CSV toma la forma que abre una hoja de cálculo en español (separada por\n"
    "punto y coma, con coma decimal). Con --sin-dudosas, --analisis deja fuera las\n"
    "hojas dudosas (con 40 o más calificaciones iguales seguidas); una hoja repetida\n"
    "cuenta una sola vez. Un ARCHIVO cuyo nombre empieza con - va después de --,\n"
    "como en orva3 -- -mias.sav.\n"
    "%s"
    "\n"
    "Escribe en la carpeta de trabajo:\n"
    "  orva3.sav   sus respuestas, guardadas después de cada una\n"
    "  orva3.bak   las respuestas que había en orva3.sav antes de reiniciar, o antes\n"
    "              de guardar las de ARCHIVO, o un orva3.sav dañado (si ya existe:\n"
    "              orva3-2.bak, ...)\n"
    "  orva3.txt   los resultados como texto\n"
    "  orva3.htm   los resultados como página web\n"
    "\n"
    "Para terminar el programa: %s, o %s.\n"
    "Antes de salir dice en qué archivo quedan sus respuestas y qué escribir para\n"
    "continuar. En cada carpeta, solo una copia del programa hace la prueba a la vez.\n"
    "%s"
    "\n"
    "Opciones:\n"_cp437;
const char *const usage_tail = CP437_FORMAT_TAKING("\nMás información: %s\n", "");

int show_usage(int, char **, CsvForm);
int show_version(int, char **, CsvForm);

constexpr int option_count = 6;
struct Option {
    const char *name;
    const char *alias;       // a second name, or null
    const char *operands;    // what follows it, in the usage ("" for nothing)
    const char *description; // in the usage
    bool answer_files;       // its operands are answer files: a leading --excel asks for
                             // the Excel form, and wildcards are expanded
    const char *switch_word; // a word it may take before --excel, or null
    int least_operands;      // fewer, and the usage goes to standard error with status 2
    bool (*available)();     // whether this build has it (null: every build); the usage
                             // lists only what the build can do
    // Given the arguments after it and the form of its CSV; returns the exit status.
    int (*run)(int count, char **operands, CsvForm form);
};

// clang-format off
constexpr Option options[] = {
    //  name        alias    operands                                description                                                files  switch                   least  available            run
    {"--help",     "-h",    "",                                     "muestra esta ayuda",                                      false, nullptr,                 0,     nullptr,             show_usage  },
    {"--version",  nullptr, "",                                     "muestra la versión y la fecha del programa"_cp437,        false, nullptr,                 0,     nullptr,             show_version},
    {"--tabla",    "--csv", "[--excel] ARCHIVO...",                 "califica archivos de respuestas en una tabla CSV",        true,  nullptr,                 1,     nullptr,             run_table   },
    {"--xlsx",     nullptr, "LIBRO.xlsx ARCHIVO...",                "escribe esa tabla y sus códigos en un libro de Excel"_cp437, true, nullptr,              2,     workbooks_available, run_workbook},
    {"--codigos",  nullptr, "[--excel]",                            "describe las columnas de la tabla (CSV)",                 true,  nullptr,                 0,     nullptr,             run_codebook},
    {"--analisis", nullptr, "[--sin-dudosas] [--excel] ARCHIVO...", "analiza las afirmaciones: CSV y orva3-analisis.htm",      true,  without_doubtful_option, 1,     nullptr,             run_analysis},
};
// clang-format on
static_assert(sizeof options / sizeof options[0] == option_count);

void print_usage(Printer print) {
    print(usage_head, answer_inputs, end_of_input_keys, interrupt_keys, pause_help);
    for (const Option &option : options) {
        if (option.available && !option.available()) continue;
        char names[64];
        std::snprintf(names, sizeof names, "%s%s%s%s%s", option.name, option.alias ? ", " : "",
                      option.alias ? option.alias : "", option.operands[0] ? " " : "",
                      option.operands);
        // A name too wide for its column stands on a line of its own.
        if (std::strlen(names) > 25) print("  %s\n", names);
        print("  %-25s %s\n", std::strlen(names) > 25 ? "" : names, option.description);
    }
    print(usage_tail, further_reading);
}

// The status of a run that wrote to standard output: 1, with a message, when what it
// wrote could not all be written (a full disk, a closed pipe), else 0.
int output_status() {
    console_flush();
    if (!std::ferror(stdout)) return 0;
    console_error_print("orva3: no fue posible escribir en la salida estándar.\n"_cp437);
    return 1;
}

int show_usage(int, char **, CsvForm) {
    print_usage(console_printf);
    return output_status();
}

int show_version(int, char **, CsvForm) {
    console_printf(CP437_FORMAT("orva3 (ORVA III: Veltrano), versión 3, %s\n", program_date));
    return output_status();
}

// Runs `option`, typed as `typed` (its name or its alias), with the `count` arguments
// that follow it.
int run_option(const Option &option, const char *typed, int count, char **operands) {
    CsvForm form = CsvForm::Standard;
    int before =
        option.switch_word && count > 0 && std::strcmp(operands[0], option.switch_word) == 0;
    if (option.answer_files && count > before && std::strcmp(operands[before], "--excel") == 0) {
        form = CsvForm::Excel;
        // The switch stays first, for the command to take.
        operands[before] = operands[0];
        operands++;
        count--;
    }
    // Without its files a command would only write an empty table. One that this build
    // lacks says so whatever follows it.
    bool available = !option.available || option.available();
    if (available && count - before < option.least_operands) {
        console_error_printf("orva3: %s necesita al menos un archivo de respuestas\n", typed);
        print_usage(console_error_printf);
        return 2;
    }
    if (option.answer_files && !expand_wildcards(count, operands)) {
        console_error_print("orva3: los comodines dan más archivos de los que caben en una "
                            "tabla; nómbrelos por partes.\n"_cp437);
        return 1;
    }
    return option.run(count, operands, form);
}

} // namespace

int run_program(int argc, char **argv) {
    if (argc >= 2 && is_system_help_switch(argv[1]))
        return show_usage(0, nullptr, CsvForm::Standard);
    if (argc < 2 || argv[1][0] != '-') return run_interview(argc, argv);
    // "--" ends the options: what follows is a file's name, even one that begins with
    // "-". The interview takes the arguments as if "--" were not there.
    if (std::strcmp(argv[1], "--") == 0) {
        argv[1] = argv[0];
        return run_interview(argc - 1, argv + 1);
    }
    for (const Option &option : options)
        if (std::strcmp(argv[1], option.name) == 0 ||
            (option.alias && std::strcmp(argv[1], option.alias) == 0))
            return run_option(option, argv[1], argc - 2, argv + 2);
    console_error_printf_names(CP437_FORMAT("orva3: no se reconoce la opción %s\n", argv[1]));
    print_usage(console_error_printf);
    return 2;
}

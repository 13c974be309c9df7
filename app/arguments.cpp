// The options of the command line, one row each, and the usage that lists them. An
// argument that does not begin with "-" names a save file for the interview; the
// options of the receiving side start it instead.
#include "app/arguments.h"

#include "interview/driver.h"
#include "model/settings.h"
#include "output/cp437.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/help.h"
#include "receiver/analysis_command.h"
#include "receiver/csv.h"
#include "receiver/table_command.h"

#include <cstdio>
#include <cstring>

namespace {

// Writes to standard output or to standard error.
using Printer = void (*)(const char *format, ...);

// The usage, around the list of options. Lines stay within 80 columns.
const char *const usage_head =
    "Uso: orva3 [ARCHIVO]\n"
    "     orva3 opción\n"
    "\n"
    "ORVA III es un cuestionario sobre los siete rayos de la psicología esotérica.\n"
    "Sin ARCHIVO empieza la prueba, o la continúa donde quedó en orva3.sav; con\n"
    "ARCHIVO, continúa desde las respuestas guardadas en él. Con --tabla, califica\n"
    "los archivos de respuestas que se le indican (archivos guardados, correos de\n"
    "resultados, mensajes .eml, buzones mbox o carpetas Maildir) y escribe una\n"
    "tabla CSV; --codigos describe cada columna de esa tabla, y --analisis evalúa\n"
    "con esas respuestas las afirmaciones del cuestionario: la consistencia de\n"
    "cada escala (alfa y omega), con qué escala va cada afirmación, cómo se\n"
    "relacionan las escalas y qué respuestas quedan en blanco. Con --excel, el CSV\n"
    "toma la forma que abre una hoja de cálculo en español (separada por punto y\n"
    "coma, con coma decimal).\n"
    "\n"
    "Escribe en la carpeta de trabajo:\n"
    "  orva3.sav   sus respuestas, guardadas después de cada una\n"
    "  orva3.bak   las respuestas que había en orva3.sav antes de reiniciar, o antes\n"
    "              de guardar las de ARCHIVO (si ya existe: orva3-2.bak, ...)\n"
    "  orva3.txt   los resultados como texto\n"
    "  orva3.htm   los resultados como página web\n"
    "\n"
    "Para terminar el programa: %s, o %s.\n"
    "Antes de salir dice en qué archivo quedan sus respuestas y qué escribir para\n"
    "continuar.\n"
    "\n"
    "Opciones:\n"_cp437;
const char *const usage_tail = "\nMás información: %s\n"_cp437;

int show_usage(int, char **, CsvForm);
int show_version(int, char **, CsvForm);

struct Option {
    const char *name;
    const char *alias;       // a second name, or null
    const char *operands;    // what follows it, in the usage ("" for nothing)
    const char *description; // in the usage
    bool answer_files;       // its operands are answer files: a leading --excel asks for
                             // the Excel form, and wildcards are expanded
    // Given the arguments after it and the form of its CSV; returns the exit status.
    int (*run)(int count, char **operands, CsvForm form);
};

// clang-format off
constexpr Option options[] = {
    //  name        alias    operands                description                                            files  run
    {"--help",     "-h",    "",                     "muestra esta ayuda",                                  false, show_usage  },
    {"--version",  nullptr, "",                     "muestra la versión y la fecha del programa"_cp437,    false, show_version},
    {"--tabla",    "--csv", "[--excel] ARCHIVO...", "califica archivos de respuestas en una tabla CSV",    true,  run_table   },
    {"--codigos",  nullptr, "[--excel]",            "describe las columnas de la tabla (CSV)",             true,  run_codebook},
    {"--analisis", nullptr, "[--excel] ARCHIVO...", "analiza las afirmaciones: CSV y orva3-analisis.htm",  true,  run_analysis},
};
// clang-format on
static_assert(sizeof options / sizeof options[0] == 5);

void print_usage(Printer print) {
    print(usage_head, end_of_input_keys, interrupt_keys);
    for (const Option &option : options) {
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

int show_usage(int, char **, CsvForm) {
    print_usage(console_printf);
    return 0;
}

int show_version(int, char **, CsvForm) {
    console_printf("orva3 (ORVA III: Veltrano), versión 3, %s\n"_cp437, program_date);
    return 0;
}

// Runs `option` with the `count` arguments that follow it.
int run_option(const Option &option, int count, char **operands) {
    CsvForm form = CsvForm::Standard;
    if (option.answer_files && count > 0 && std::strcmp(operands[0], "--excel") == 0) {
        form = CsvForm::Excel;
        operands++;
        count--;
    }
    if (option.answer_files && !expand_wildcards(count, operands)) {
        console_error_printf("orva3: los comodines dan más archivos de los que caben en una "
                             "tabla; nómbrelos por partes.\n"_cp437);
        return 1;
    }
    return option.run(count, operands, form);
}

} // namespace

int run_program(int argc, char **argv) {
    if (argc < 2 || argv[1][0] != '-') return run_interview(argc, argv);
    for (const Option &option : options)
        if (std::strcmp(argv[1], option.name) == 0 ||
            (option.alias && std::strcmp(argv[1], option.alias) == 0))
            return run_option(option, argc - 2, argv + 2);
    console_error_printf_names("orva3: no se reconoce la opción %s\n"_cp437, argv[1]);
    print_usage(console_error_printf);
    return 2;
}

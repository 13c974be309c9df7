// The help's texts on Windows: the receiving side reads no mail there, only the
// bodies that a mail program saved as text; a console window ends its input at Ctrl+Z
// and Enter (a Ctrl-D is an ordinary character there), LEEME.txt comes beside
// orva3.exe, and "/?" asks for the usage, as it does of the system's own programs.
#include "platform/help.h"

#include <cstring>

const char *const answer_inputs =
    "Como archivos de respuestas lee archivos guardados y correos de resultados\n"
    "guardados como texto.\n";
const char *const end_of_input_keys = "Ctrl+Z y luego Entrar";
const char *const interrupt_keys    = "Ctrl+C";
const char *const pause_help        = "";
const char *const further_reading   = "LEEME.txt";

bool is_system_help_switch(const char *argument) { return std::strcmp(argument, "/?") == 0; }

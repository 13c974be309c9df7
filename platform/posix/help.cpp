// The help's texts on Linux: the receiving side reads mail of every form, a terminal
// ends its input at Ctrl-D, and the manual page says the rest. Only options begin with a
// dash here; "/?" names a file.
#include "platform/help.h"

const char *const answer_inputs =
    "Como archivos de respuestas lee archivos guardados, correos de resultados\n"
    "guardados como texto, mensajes .eml, buzones mbox y carpetas Maildir.\n";
const char *const end_of_input_keys = "Ctrl-D";
const char *const interrupt_keys    = "Ctrl-C";
const char *const pause_help =
    "Ctrl-Z deja el programa en pausa; para volver a la prueba, escriba fg.\n";
const char *const further_reading = "man orva3";

bool is_system_help_switch(const char *) { return false; }

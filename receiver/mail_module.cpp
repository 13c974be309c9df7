// The mail module's entry: the one symbol that orva3-correo.so exports, the table of
// its functions. Everything else in the module is hidden, so that the module's calls
// among its own functions never reach the program's functions of the same names.
#include "receiver/mail.h"

extern "C" [[gnu::visibility("default")]] const MailModule orva3_mail_module;

const MailModule orva3_mail_module = {
    mail_module_version, mail_reading_available, read_mailbox, mail_text, html_to_text,
};

// Linked into a program (a test build), the module is the program's mail reading, always
// there.
const char *mail_unavailable_reason() { return ""; }

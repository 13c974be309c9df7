// The mail reading of a build without GMime and libxml2 (the Windows build: there is
// no MinGW build of them): no message, mailbox or HTML part is read, and the callers
// say so.
#include "receiver/mail.h"

bool mail_reading_available() { return false; }

long mail_text(const MailMessage &, MailText, int, char *, std::size_t) { return -1; }

bool read_mailbox(const char *, Mailbox, MailVisitor, void *) { return false; }

long html_to_text(const char *, std::size_t, char *, std::size_t) { return -1; }

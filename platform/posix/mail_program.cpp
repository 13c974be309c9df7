// The mail program on Linux: the desktops have no common way to hand one a message with
// an attachment (xdg-email's attachments work with some programs only), so the mailto:
// address is the way.
#include "platform/mail_program.h"

bool compose_in_mail_program(const char *, const char *, const char *, const char *) {
    return false;
}

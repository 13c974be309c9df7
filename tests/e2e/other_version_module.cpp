// A mail module of another version than the program's: its table holds no function, so
// a program that used it instead of refusing it would crash.
#include "receiver/mail.h"

extern "C" [[gnu::visibility("default")]] const MailModule orva3_mail_module;

const MailModule orva3_mail_module = {mail_module_version + 1, nullptr, nullptr, nullptr, nullptr};

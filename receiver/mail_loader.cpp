// The program's side of the mail reading: the functions of receiver/mail.h passed on to
// the mail module, which is loaded the first time one of them is called and then stays;
// a program that never reads mail never loads it.
#include "receiver/mail.h"

#include "receiver/module_table.h"

namespace {

// The module as the first call found it.
struct LoadedMail {
    const MailModule *module; // null: no usable module
    char reason[1024];        // why not, for mail_unavailable_reason
};

LoadedMail load_mail() {
    LoadedMail loaded = {nullptr, ""};
    loaded.module     = static_cast<const MailModule *>(
        load_module_table(mail_module_name, mail_module_symbol, mail_module_version, loaded.reason,
                              sizeof loaded.reason));
    return loaded;
}

const LoadedMail &loaded_mail() {
    static const LoadedMail loaded = load_mail();
    return loaded;
}

} // namespace

bool mail_reading_available() {
    const MailModule *module = loaded_mail().module;
    return module && module->mail_reading_available();
}

const char *mail_unavailable_reason() { return loaded_mail().reason; }

bool read_mailbox(const char *name, Mailbox kind, MailVisitor visit, void *context) {
    const MailModule *module = loaded_mail().module;
    return module && module->read_mailbox(name, kind, visit, context);
}

long mail_text(const MailMessage &message, MailText kind, int index, char *out,
               std::size_t capacity) {
    const MailModule *module = loaded_mail().module;
    return module ? module->mail_text(message, kind, index, out, capacity) : -1;
}

long html_to_text(const char *html, std::size_t size, char *out, std::size_t capacity) {
    const MailModule *module = loaded_mail().module;
    return module ? module->html_to_text(html, size, out, capacity) : -1;
}

// The command line on Linux: main's arguments are UTF-8 already and the shell has
// expanded the wildcards; the usage speaks of a terminal and of the manual page; and a
// word is written for a POSIX shell.
#include "platform/command_line.h"

#include "text/escapes.h"

#include <cstring>

void take_arguments(int &, char **&) {}

bool expand_wildcards(int &, char **&) { return true; }

// The receiving side reads mail of every form, a terminal ends its input at Ctrl-D, and
// the manual page says the rest. Only options begin with a dash here; "/?" names a file.
const char *const answer_inputs =
    "Como archivos de respuestas lee archivos guardados, correos de resultados\n"
    "guardados como texto, mensajes .eml, buzones mbox y carpetas Maildir.\n";
const char *const end_of_input_keys = "Ctrl-D";
const char *const interrupt_keys    = "Ctrl-C";
const char *const pause_help =
    "Ctrl-Z deja el programa en pausa; para volver a la prueba, escriba fg.\n";
const char *const further_reading = "man orva3";

bool is_system_help_switch(const char *) { return false; }

// A program started by a path has a slash in its name, and a word goes into single
// quotes, the one quoting that a POSIX shell takes literally, or, when it holds a
// control character that nobody could type there, into $'...'.
namespace {

// Characters that no POSIX shell gives a meaning of its own, wherever they stand in a
// word; bytes of UTF-8 letters among them.
bool plain_in_shell(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c >= 0x80 || std::strchr("_-./+,:@%=", c) != nullptr;
}

} // namespace

bool started_by_path(const char *program) { return std::strchr(program, '/') != nullptr; }

bool shell_word(const char *word, char *out, std::size_t capacity) {
    bool plain = *word != '\0';
    for (const char *c = word; *c && plain; c++)
        plain = plain_in_shell(static_cast<unsigned char>(*c));
    std::size_t used = 0;
    // Appends `text`; false once it does not fit.
    auto append = [&](const char *text) {
        std::size_t length = std::strlen(text);
        if (used + length >= capacity) return false;
        std::memcpy(out + used, text, length);
        used += length;
        return true;
    };
    bool controls = false;
    for (const char *c = word; *c; c++)
        controls = controls || static_cast<unsigned char>(*c) < 32 || *c == 127;
    bool fits = capacity > 0;
    if (plain) {
        fits = fits && append(word);
    } else if (controls) {
        // A control character cannot be typed inside single quotes; the shell's $'...'
        // takes it as an escape, and a backslash or a quote of the word's own escaped.
        fits = fits && append("$'");
        for (const char *c = word; *c && fits; c++) {
            char form[4] = {'\\', *c};
            int length =
                *c == '\\' || *c == '\'' ? 2 : shown_byte(static_cast<unsigned char>(*c), form);
            char one[5] = {};
            std::memcpy(one, form, static_cast<std::size_t>(length));
            fits = append(one);
        }
        fits = fits && append("'");
    } else {
        // Inside single quotes everything is literal; a quote of the word's own closes
        // them, stands escaped and opens them again.
        fits = fits && append("'");
        for (const char *c = word; *c && fits; c++) {
            char one[2] = {*c, '\0'};
            fits        = append(*c == '\'' ? "'\\''" : one);
        }
        fits = fits && append("'");
    }
    if (capacity > 0) out[fits ? used : 0] = '\0';
    return fits;
}

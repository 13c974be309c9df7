// Reading the sheets of the receiving side: each input told apart by its content (a
// folder with cur/ and new/ is a Maildir, "From " begins an mbox, a header line a
// message, anything else is an answer file), its results bodies found and loaded from
// memory with the loader's messages sent to standard error.
#include "receiver/sheets.h"

#include "output/cp437.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "receiver/answer_file.h"
#include "receiver/mail.h"
#include "receiver/message_body.h"
#include "savefile/savefile.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int shown_problems = 5; // of one input's load messages; the rest are counted

enum class Input { AnswerFile, Message, Mbox, Maildir, Unreadable };

// What is being read: a named input, and in it the message at `place` (0: none).
struct Reading {
    const char *file;
    int place;
    bool in_mailbox; // its messages are named "FILE#N"
    int problems;    // load messages of the sheet being loaded
    bool failed;     // the named input had a problem
    SheetVisitor visit;
    void *context;
    int rows, without_results, files_with_errors;
};

// Standard error takes UTF-8: shown through a console window's own output there, as
// the bytes themselves when redirected.
void write_error_bytes(const char *bytes, std::size_t length) {
    write_utf8_output(stderr, bytes, length);
}

// A byte of a shown value: a control character as its escape, so that no value can
// break or hide a line.
void write_shown_byte(unsigned char c) {
    static const char escapes[] = "abtnvfr";
    char shown[8];
    if (c >= 32 && c != 127) {
        shown[0] = static_cast<char>(c);
        write_error_bytes(shown, 1);
    } else if (c >= '\a' && c <= '\r') {
        shown[0] = '\\';
        shown[1] = escapes[c - '\a'];
        write_error_bytes(shown, 2);
    } else {
        std::snprintf(shown, sizeof shown, "\\x%02X", c);
        write_error_bytes(shown, 4);
    }
}

// "FILE", or "FILE#N" for a message of a mailbox, then ": ".
void write_source(const Reading &r) {
    for (const char *p = r.file; *p; p++)
        write_shown_byte(static_cast<unsigned char>(*p));
    char place[16];
    int length = r.in_mailbox ? std::snprintf(place, sizeof place, "#%d", r.place) : 0;
    write_error_bytes(place, static_cast<std::size_t>(length));
    write_error_bytes(": ", 2);
}

void report_line(const Reading &r, const char *text) {
    write_source(r);
    write_error_text(text);
}

// A load problem: the first few are shown after the source's name, the rest counted.
void report_problem(const char *message, void *context) {
    Reading &r = *static_cast<Reading *>(context);
    if (++r.problems <= shown_problems) report_line(r, message);
}

void discard_problem(const char *, void *) {}

// Loads the sheet in `text` and hands it on when it loads cleanly.
void load_sheet(Reading &r, const AnswerFileText &text, const SheetOrigin &origin) {
    r.problems = 0;
    set_load_message_handler(report_problem, &r);
    load_answers_from_memory(text.bytes, text.length);
    set_load_message_handler(nullptr, nullptr);
    if (r.problems > 0) {
        if (r.problems > shown_problems) {
            char more[64];
            std::snprintf(more, sizeof more, "... y %d avisos más\n"_cp437,
                          r.problems - shown_problems);
            report_line(r, more);
        }
        r.failed = true;
        return;
    }
    r.rows++;
    r.visit(origin, r.context);
}

void report_no_results(Reading &r) { report_line(r, "no contiene resultados del ORVA III\n"); }

void report_unopened(Reading &r) {
    report_line(r, "ERROR: ¡No fue posible abrir el archivo para leerlo!\n"_cp437);
    r.failed = true;
}

// One text at a time, however many inputs there are.
AnswerFileText text;

void read_message(const MailMessage &message, void *context) {
    Reading &r = *static_cast<Reading *>(context);
    r.place    = message.place;
    if (!message.readable) {
        report_unopened(r);
        return;
    }
    // An attachment that is no answer file is no problem of the message.
    set_load_message_handler(discard_problem, nullptr);
    AnswerFileRead found = find_message_body(message, text);
    set_load_message_handler(nullptr, nullptr);
    if (found.kind == AnswerFileKind::NoResults) {
        report_no_results(r);
        r.without_results++;
        return;
    }
    SheetOrigin origin = {r.file,        message.sender, message.date,    message.message_id,
                          message.place, found.exact,    text.cut_answers};
    load_sheet(r, text, origin);
}

bool is_maildir(const char *name) {
    char path[4096];
    for (const char *folder : {"cur", "new"}) {
        int length = std::snprintf(path, sizeof path, "%s/%s", name, folder);
        if (length < 0 || length >= static_cast<int>(sizeof path) || !is_folder(path)) return false;
    }
    return true;
}

// clang-format off
// Fields of which a message's header holds at least one; a letter that begins "Hola:"
// holds none.
constexpr const char *message_fields[] = {
    "from", "date", "subject", "to", "message-id", "received", "return-path", "delivered-to",
    "mime-version",
};
// clang-format on

// Whether the `length` bytes at `name` are `field`, in any case.
bool is_field_name(const char *name, std::size_t length, const char *field) {
    if (std::strlen(field) != length) return false;
    for (std::size_t i = 0; i < length; i++) {
        char c =
            name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
        if (c != field[i]) return false;
    }
    return true;
}

// A message's start: header fields (a name of printable characters but the colon, a
// colon; or a line that continues a field) up to an empty line or as far as `size` goes,
// one of them of `message_fields`.
bool is_message_start(const char *bytes, std::size_t size) {
    bool known = false;
    for (std::size_t at = 0; at < size;) {
        const char *line = bytes + at;
        const char *end  = static_cast<const char *>(std::memchr(line, '\n', size - at));
        if (!end) break; // a line cut by the end of what was read
        std::size_t length = static_cast<std::size_t>(end - line);
        if (length > 0 && line[length - 1] == '\r') length--;
        if (length == 0) break;
        at = static_cast<std::size_t>(end - bytes) + 1;
        if (line[0] == ' ' || line[0] == '\t') {
            if (line == bytes) return false; // a continuation of nothing
            continue;
        }
        std::size_t name = 0;
        while (name < length && line[name] > ' ' && line[name] < 127 && line[name] != ':')
            name++;
        if (name == 0 || name == length || line[name] != ':') return false;
        for (const char *field : message_fields)
            known = known || is_field_name(line, name, field);
    }
    return known;
}

Input input_kind(const char *name) {
    if (is_folder(name)) return is_maildir(name) ? Input::Maildir : Input::Unreadable;
    std::FILE *file = open_for_reading(name);
    if (!file) return Input::Unreadable;
    char start[4096];
    std::size_t size = std::fread(start, 1, sizeof start, file);
    std::fclose(file);
    if (size >= 5 && std::memcmp(start, "From ", 5) == 0) return Input::Mbox;
    if (is_message_start(start, size)) return Input::Message;
    return Input::AnswerFile;
}

void read_answer_input(Reading &r) {
    r.problems = 0;
    set_load_message_handler(report_problem, &r);
    AnswerFileRead read = read_answer_file(r.file, text);
    set_load_message_handler(nullptr, nullptr);
    if (read.kind == AnswerFileKind::Refused) {
        r.failed = true;
    } else if (read.kind == AnswerFileKind::NoResults) {
        report_no_results(r);
        r.failed = true;
    } else {
        bool damaged       = read.kind == AnswerFileKind::Damaged;
        SheetOrigin origin = {r.file, "", "", "", 0, damaged || read.exact, text.cut_answers};
        load_sheet(r, text, origin);
    }
}

void read_input(Reading &r) {
    Input kind = input_kind(r.file);
    if (kind == Input::Unreadable) return report_unopened(r);
    if (kind == Input::AnswerFile) return read_answer_input(r);
    if (!mail_reading_available()) {
        report_line(r, "no se pueden leer mensajes de correo en esta versión\n"_cp437);
        r.failed = true;
        return;
    }
    Mailbox mailbox = kind == Input::Maildir ? Mailbox::Maildir
                      : kind == Input::Mbox  ? Mailbox::Mbox
                                             : Mailbox::Message;
    r.in_mailbox    = mailbox != Mailbox::Message;
    if (!read_mailbox(r.file, mailbox, read_message, &r)) report_unopened(r);
    r.in_mailbox = false;
    r.place      = 0;
}

} // namespace

void write_error_text(const char *text) {
    for (const char *p = text; *p; p++) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 32 || c == 127) {
            if (c == '\n' && p[1] == '\0')
                write_error_bytes("\n", 1);
            else
                write_shown_byte(c);
            continue;
        }
        char utf8[4];
        int length = cp437_to_utf8(c, utf8);
        write_error_bytes(utf8, static_cast<std::size_t>(length));
    }
}

int read_sheets(int count, char **files, SheetVisitor visit, void *context) {
    Reading r = {};
    r.visit   = visit;
    r.context = context;
    for (int i = 0; i < count; i++) {
        r.file   = files[i];
        r.failed = false;
        read_input(r);
        r.files_with_errors += r.failed;
    }
    char summary[128];
    int length = std::snprintf(summary, sizeof summary,
                               "orva3: %d filas; %d mensajes sin resultados; %d archivos con "
                               "errores\n",
                               r.rows, r.without_results, r.files_with_errors);
    write_error_bytes(summary, static_cast<std::size_t>(length));
    return r.files_with_errors > 0 ? 1 : 0;
}

// Reading the sheets of the receiving side: each input told apart by its content (a
// folder with cur/ and new/ is a Maildir, "From " begins an mbox, a header line a
// message, anything else is an answer file), its results bodies found and loaded from
// memory with the loader's messages sent to standard error.
#include "receiver/sheets.h"

#include "model/sheet.h"
#include "platform/console.h"
#include "platform/files.h"
#include "receiver/answer_file.h"
#include "receiver/duplicates.h"
#include "receiver/mail.h"
#include "receiver/message_body.h"
#include "savefile/savefile.h"
#include "text/cp437.h"
#include "text/escapes.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int shown_problems = 5; // of one input's load messages; the rest are counted

enum class Input { AnswerFile, Message, Mbox, Maildir, Unreadable };

// Characters of a message's header field shown on standard error.
constexpr int shown_field_characters = 60;

// What is being read: a named input, and in it the message at `place` (0: none) and
// the sheet `result` of it.
struct Reading {
    const char *file;
    int place;
    int result;                 // the sheet of the input or message, from 1; 0 before the first
    bool in_mailbox;            // its messages are named "FILE#N"
    const MailMessage *message; // the message being read, or null
    int problems;               // load messages of the sheet being loaded
    bool failed;                // the named input had a problem
    SheetVisitor visit;
    void *context;
    int rows, without_results, files_with_errors, copies;
};

// Standard error takes UTF-8: shown through a console window's own output there, as
// the bytes themselves when redirected.
void write_error_bytes(const char *bytes, std::size_t length) {
    write_utf8_output(stderr, bytes, length);
}

// A byte of a shown value: a control character as its escape, so that no value can
// break or hide a line.
void write_shown_byte(unsigned char c) {
    char shown[4];
    write_error_bytes(shown, static_cast<std::size_t>(shown_byte(c, shown)));
}

// A sheet's name: a path as long as the system allows, and its place "#N:K".
using SheetName = char[4096 + 32];

// ", Asunto: SUBJECT": a header field of UTF-8 text, its first characters shown.
void write_shown_field(const char *label, const char *value) {
    write_error_bytes(label, std::strlen(label));
    int characters = 0;
    for (const char *p = value; *p; p++) {
        bool starts_character = (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
        if (starts_character && ++characters > shown_field_characters) break;
        write_shown_byte(static_cast<unsigned char>(*p));
    }
}

// Where the sheet being read stands.
SheetPlace place_of(const Reading &r) {
    return {r.file, r.message ? r.place : 0, static_cast<short>(r.result), r.in_mailbox};
}

// A sheet's name as standard error gives it: "FILE", "FILE#K" for the Kth body of a
// text file, "FILE#N" for the Nth message of a mailbox and "FILE#N:K" for the Kth sheet
// of a message.
void format_place_name(SheetName &name, const SheetPlace &where) {
    int length = std::snprintf(name, sizeof name, "%s", where.file);
    auto add   = [&](const char *format, int number) {
        if (length >= 0 && static_cast<std::size_t>(length) < sizeof name)
            length += std::snprintf(name + length, sizeof name - length, format, number);
    };
    bool later = where.result > 1;
    if (where.place > 0 && (where.in_mailbox || later))
        add("#%d", where.place);
    else if (later)
        add("#%d", where.result);
    if (where.place > 0 && later) add(":%d", where.result);
}

// The name of what a line is about, then ": ": "FILE", "FILE#K" for a later body of a
// text file, "FILE#N" and "FILE#N:K" in a mailbox, and a message's fields.
void write_source(const Reading &r) {
    SheetName name;
    format_place_name(name, place_of(r));
    write_error_name(name);
    if (r.message) {
        write_shown_field(" (De: ", r.message->shown_from);
        write_shown_field(", Fecha: ", r.message->shown_date);
        write_shown_field(", Asunto: ", r.message->subject);
        write_error_bytes(")", 1);
    }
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

// One fingerprint per sheet read, however many inputs there are.
SeenSheets seen;

// Names in `origin` the earlier sheet that the one loaded copies, with a line on
// standard error; `first_name` holds the name.
void mark_copy(Reading &r, SheetOrigin &origin, SheetName &first_name) {
    SheetFingerprint first;
    bool full;
    CopyKind copy = find_copy(seen, origin.message_id, place_of(r), first, full);
    if (full) {
        char notice[160];
        std::snprintf(
            notice, sizeof notice,
            CP437_FORMAT("AVISO: después de %d hojas, las siguientes ya no se comparan con las "
                         "anteriores para hallar copias\n",
                         remembered_sheets));
        report_line(r, notice);
    }
    if (copy == CopyKind::None) return;
    r.copies++;
    format_place_name(first_name, first.where);
    origin.duplicate_of = first_name;
    write_source(r);
    write_error_text("es copia de ");
    write_error_name(first_name);
    write_error_text(copy == CopyKind::SameMessage ? " (el mismo Message-ID)\n"
                                                   : " (las mismas respuestas)\n");
}

// A ranking that holds one number at two places (a file written before rankings were
// kept free of repeats) gets its row, but the aspiration left over is unknown: its
// columns hold 0, and the team is told why.
void report_repeated_picks(const Reading &r) {
    char line[160];
    for (int pass = 0; pass < pass_count; pass++) {
        const char *suffix = pass_names[pass].suffix;
        if (int a = repeated_pick(answer_sheet.aspiration_picks, aspiration_places, pass)) {
            std::snprintf(
                line, sizeof line,
                CP437_FORMAT("AVISO: la aspiración #%d se repite en las columnas asp*_%s; asp%d_%s "
                             "queda en 0.\n",
                             a, suffix, aspiration_places + 1, suffix));
            report_line(r, line);
        }
        if (int t = repeated_pick(answer_sheet.trait_picks, trait_places, pass)) {
            std::snprintf(line, sizeof line,
                          "AVISO: el rasgo #%d se repite en las columnas rasgo*_%s.\n", t, suffix);
            report_line(r, line);
        }
    }
}

// Each answer that was longer than an answer may be, cut as the interview cuts it.
void report_cut_answers(const Reading &r, unsigned long cut_answers) {
    for (int item = 0; item < demographic_count; item++)
        if (cut_answers & (1UL << item)) {
            char line[160];
            std::snprintf(
                line, sizeof line,
                CP437_FORMAT("AVISO: La respuesta %d tenía más de %d caracteres; se tomaron solo "
                             "los primeros %d.\n",
                             item + 1, answer_length, answer_length));
            report_line(r, line);
        }
}

// Loads the sheet in `text` and hands it on when it loads cleanly.
void load_sheet(Reading &r, const AnswerFileText &text, SheetOrigin origin,
                unsigned long cut_answers) {
    origin.shortened_answers = text.shortened_answers;
    r.problems               = 0;
    set_load_message_handler(report_problem, &r);
    load_answers_from_memory(text.bytes, text.length);
    set_load_message_handler(nullptr, nullptr);
    if (r.problems > 0) {
        if (r.problems > shown_problems) {
            char more[64];
            std::snprintf(more, sizeof more,
                          CP437_FORMAT("... y %d avisos más\n", r.problems - shown_problems));
            report_line(r, more);
        }
        r.failed = true;
        return;
    }
    SheetName name, first_name;
    format_place_name(name, place_of(r));
    origin.name = name;
    mark_copy(r, origin, first_name);
    report_repeated_picks(r);
    report_cut_answers(r, cut_answers);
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

// A sheet of the message being read.
void load_message_sheet(const AnswerFileText &sheet, const AnswerFileRead &read, void *context) {
    Reading &r = *static_cast<Reading *>(context);
    static char sender[1024], message_id[1024];
    escape_controls(r.message->sender, sender, sizeof sender);
    escape_controls(r.message->message_id, message_id, sizeof message_id);
    SheetOrigin origin = {r.file,  sender,     r.message->date, message_id,
                          r.place, read.exact, ++r.result};
    load_sheet(r, sheet, origin, read.cut_answers);
    // The search goes on through the message's other texts.
    set_load_message_handler(discard_problem, nullptr);
}

void read_message(const MailMessage &message, void *context) {
    Reading &r = *static_cast<Reading *>(context);
    r.place    = message.place;
    r.result   = 0;
    r.message  = &message;
    if (!message.readable) {
        report_unopened(r);
    } else if (!message.parsed) {
        report_line(r,
                    "ERROR: No fue posible leer este mensaje; se siguió con el siguiente.\n"_cp437);
        r.failed = true;
    } else {
        if (message.shortened)
            report_line(r, "AVISO: El mensaje pasa de los límites de lectura (64 KiB por campo, "
                           "1 MiB por encabezado, 10000 partes); lo que pasa de ellos no se "
                           "leyó.\n"_cp437);
        // An attachment that is no answer file is no problem of the message.
        set_load_message_handler(discard_problem, nullptr);
        MessageBodies found = find_message_bodies(message, text, load_message_sheet, &r);
        set_load_message_handler(nullptr, nullptr);
        r.result = 0;
        if (found.sheets == 0 && found.looks_like_results) {
            char line[256];
            std::snprintf(line, sizeof line,
                          "parece un mensaje de resultados, pero no fue posible leerlo: %s\n",
                          body_fault_reason(found.fault));
            report_line(r, line);
            r.failed = true;
        } else if (found.sheets == 0) {
            report_no_results(r);
            r.without_results++;
        }
    }
    r.message = nullptr;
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

// A body of the text file being read.
void load_file_sheet(const AnswerFileText &sheet, const AnswerFileRead &read, void *context) {
    Reading &r         = *static_cast<Reading *>(context);
    bool exact         = read.kind == AnswerFileKind::Damaged || read.exact;
    SheetOrigin origin = {r.file, "", "", "", 0, exact, ++r.result};
    load_sheet(r, sheet, origin, read.cut_answers);
    set_load_message_handler(report_problem, &r);
}

void read_answer_input(Reading &r) {
    r.problems = 0;
    r.result   = 0;
    set_load_message_handler(report_problem, &r);
    AnswerFileRead read = read_answer_file(r.file, text, load_file_sheet, &r);
    set_load_message_handler(nullptr, nullptr);
    r.result = 0;
    if (read.kind == AnswerFileKind::Refused) {
        r.failed = true;
    } else if (read.kind == AnswerFileKind::NoResults) {
        report_no_results(r);
        r.failed = true;
    }
}

void read_input(Reading &r) {
    Input kind = input_kind(r.file);
    if (kind == Input::Unreadable) return report_unopened(r);
    if (kind == Input::AnswerFile) return read_answer_input(r);
    if (!mail_reading_available()) {
        write_source(r);
        write_error_text("no se pueden leer mensajes de correo en esta versión ("_cp437);
        for (const char *p = mail_unavailable_reason(); *p; p++)
            write_shown_byte(static_cast<unsigned char>(*p));
        write_error_bytes(")\n", 2);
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

void format_sheet_source(const SheetOrigin &origin, char *out, std::size_t capacity) {
    if (origin.result > 1 && origin.place > 0)
        std::snprintf(out, capacity, "%s#%d:%d", origin.file, origin.place, origin.result);
    else if (origin.result > 1)
        std::snprintf(out, capacity, "%s#%d", origin.file, origin.result);
    else
        std::snprintf(out, capacity, "%s", origin.file);
}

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

void write_error_name(const char *name) {
    for (const char *p = name; *p; p++)
        write_shown_byte(static_cast<unsigned char>(*p));
}

int read_sheets(int count, char **files, const char *unit, SheetVisitor visit, void *context) {
    clear_seen_sheets(seen);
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
                               "orva3: %d %s; %d mensajes sin resultados; %d archivos con "
                               "errores; %d repetidos\n",
                               r.rows, unit, r.without_results, r.files_with_errors, r.copies);
    write_error_bytes(summary, static_cast<std::size_t>(length));
    return r.files_with_errors > 0 ? 1 : 0;
}

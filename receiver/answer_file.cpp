// Answer files as they arrive: read whole into a fixed buffer, the mail's own layers
// (percent-encoding, UTF-8) taken off, and the results body looked for in what is left.
#include "receiver/answer_file.h"

#include "platform/files.h"
#include "receiver/percent_decoding.h"
#include "receiver/results_body.h"
#include "receiver/saved_charsets.h"
#include "savefile/file_text.h"
#include "savefile/savefile.h"
#include "text/cp437.h"

#include <cassert>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t ellipsis = 0x2026; // "…"

bool is_line_break(char c) { return c == '\n' || c == '\r'; }

// A body that is still percent-encoded has no space at all, its date's included: a
// save file or a decoded body begins with the date, whose space comes before any "%".
// Raw line breaks are passed over while only the month's letters came before them.
bool is_percent_encoded(const char *bytes, std::size_t size) {
    bool only_letters = false;
    for (std::size_t i = 0; i < size && bytes[i] != ' '; i++) {
        char c = bytes[i];
        if (c == '%') return true;
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (is_line_break(c) && !only_letters) return false;
        if (!is_line_break(c)) only_letters = letter && (only_letters || i == 0);
    }
    return false;
}

// Decodes the escapes in place. The body's own line breaks are escapes, so a raw one
// comes from a mail program that wrapped the text, even inside an escape, or from the
// saved file's last line, and is dropped. `offset` is where `bytes` starts in the file,
// for the message.
bool percent_decode(char *bytes, std::size_t &size, std::size_t offset) {
    PercentReader r = {bytes, bytes + size, bytes};
    std::size_t out = 0;
    for (int c; (c = next_percent_decoded(r)) != percent_end;) {
        if (c == percent_broken) {
            report_load_problem(
                CP437_FORMAT("ERROR: El mensaje codificado tiene un signo %% sin código "
                             "válido en el byte %lu.\n",
                             static_cast<unsigned long>(offset + (r.last - bytes) + 1)));
            return false;
        }
        bytes[out++] = static_cast<char>(c);
    }
    size = out;
    return true;
}

void report_too_large() {
    report_load_problem(
        CP437_FORMAT("ERROR: El archivo tiene más de %lu bytes: es demasiado grande para "
                     "ser un archivo de respuestas.\n",
                     static_cast<unsigned long>(answer_file_limit)));
}

} // namespace

std::size_t mailto_body_offset(const char *bytes, std::size_t size) {
    constexpr char scheme[] = "mailto:";
    std::size_t at          = 0;
    while (at < size && (bytes[at] == ' ' || is_line_break(bytes[at])))
        at++;
    if (size - at < sizeof scheme - 1 || std::memcmp(bytes + at, scheme, sizeof scheme - 1) != 0)
        return 0;
    // The recipient and the subject take a few hundred characters.
    std::size_t limit = size - at > 4096 ? at + 4096 : size;
    for (std::size_t i = at + sizeof scheme; i + 5 <= limit; i++)
        if ((bytes[i - 1] == '?' || bytes[i - 1] == '&') && std::memcmp(bytes + i, "body=", 5) == 0)
            return i + 5;
    return 0;
}

namespace {

// Keeps where a "…" ends a line: the mark of an answer shortened for the e-mail.
void note_ellipsis(std::uint32_t code_point, std::size_t end, bool line_end, void *context) {
    LineEndEllipses &ellipses = *static_cast<LineEndEllipses *>(context);
    if (code_point == ellipsis && line_end && ellipses.count < ellipsis_limit)
        ellipses.ends[ellipses.count++] = static_cast<std::uint32_t>(end);
}

} // namespace

long received_text_to_cp437(const unsigned char *bytes, std::size_t size, char *out,
                            std::size_t capacity, LineEndEllipses &ellipses) {
    ellipses.count          = 0;
    bool single_byte        = !is_utf8(bytes, size) && is_windows_1252(bytes, size);
    const TextDecoding read = {single_byte ? windows_1252_to_unicode : nullptr, note_ellipsis,
                               &ellipses};
    return text_to_cp437(bytes, size, out, capacity, &read);
}

bool decode_answer_file(char *bytes, std::size_t size, AnswerFileText &text,
                        LineEndEllipses &ellipses) {
    // Saved as "Unicode": read on in UTF-8, which the rest of the reading knows.
    static char from_utf16[utf8_size_of_utf16(answer_file_limit)];
    if (is_utf16(reinterpret_cast<const unsigned char *>(bytes), size)) {
        size  = utf16_to_utf8(reinterpret_cast<const unsigned char *>(bytes), size, from_utf16);
        bytes = from_utf16;
    }
    std::size_t offset = byte_order_mark_length(bytes, size);
    offset += mailto_body_offset(bytes + offset, size - offset);
    char *start = bytes + offset;
    size -= offset;
    if (is_percent_encoded(start, size) && !percent_decode(start, size, offset)) return false;
    long length = received_text_to_cp437(reinterpret_cast<const unsigned char *>(start), size,
                                         text.bytes, answer_file_limit, ellipses);
    if (length < 0) {
        report_too_large();
        return false;
    }
    text.length = static_cast<std::size_t>(length);
    return true;
}

AnswerFileRead read_answer_bytes(char *bytes, std::size_t size, AnswerFileText &text,
                                 AnswerBodyVisitor visit, void *context) {
    static AnswerFileText decoded;
    static LineEndEllipses ellipses;
    AnswerFileRead result = {AnswerFileKind::NoResults, true, 0, BodyFault::None};
    if (!decode_answer_file(bytes, size, decoded, ellipses))
        return {AnswerFileKind::Refused, false, 0, BodyFault::None};
    for (std::size_t at = 0; at < decoded.length;) {
        FoundBody body = find_results_body(decoded.bytes, decoded.length, at, ellipses, text);
        if (!body.found) {
            if (result.kind == AnswerFileKind::NoResults) result.fault = body.fault;
            break;
        }
        AnswerFileRead read = {AnswerFileKind::Results, body.exact, body.cut_answers,
                               BodyFault::None};
        result.kind         = AnswerFileKind::Results;
        result.exact        = result.exact && body.exact;
        visit(text, read, context);
        assert(body.end > 0 && body.end <= decoded.length - at);
        at += body.end;
    }
    if (result.kind == AnswerFileKind::Results) return result;
    if (!begins_with_date_line(decoded.bytes, decoded.length))
        return {AnswerFileKind::NoResults, false, 0, result.fault};
    std::memcpy(text.bytes, decoded.bytes, decoded.length);
    text.length            = decoded.length;
    text.shortened_answers = 0;
    AnswerFileRead read    = {AnswerFileKind::Damaged, false, 0, result.fault};
    visit(text, read, context);
    return read;
}

AnswerFileRead read_answer_file(const char *name, AnswerFileText &text, AnswerBodyVisitor visit,
                                void *context) {
    constexpr AnswerFileRead refused = {AnswerFileKind::Refused, false, 0, BodyFault::None};
    std::FILE *file                  = open_for_reading(name);
    if (!file) {
        report_load_text("ERROR: ¡No fue posible abrir el archivo para leerlo!\n"_cp437);
        return refused;
    }
    // One byte more than the limit tells a file of the limit from a larger one.
    char raw[answer_file_limit + 1];
    std::size_t size = std::fread(raw, 1, sizeof raw, file);
    bool failed      = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        report_load_text("ERROR: ¡No fue posible leer el archivo!\n"_cp437);
        return refused;
    }
    if (size > answer_file_limit) {
        report_too_large();
        return refused;
    }
    return read_answer_bytes(raw, size, text, visit, context);
}

const char *body_fault_reason(BodyFault fault) {
    // clang-format off
    static constexpr const char *reasons[] = {
        // ORDER: BodyFault
        "falta la línea de la fecha con que comienzan los resultados"_cp437,
        "faltan las líneas de las aspiraciones y los rasgos"_cp437,
        "faltan las líneas de las afirmaciones"_cp437,
        "faltan respuestas a las preguntas iniciales"_cp437,
    };
    // clang-format on
    static_assert(sizeof reasons / sizeof reasons[0] == body_fault_count);
    return reasons[static_cast<int>(fault)];
}

// Answer files as they arrive: read whole into a fixed buffer, the mail's own layers
// (percent-encoding, UTF-8) taken off, and the results body looked for in what is left.
#include "receiver/answer_file.h"

#include "output/cp437.h"
#include "platform/files.h"
#include "receiver/results_body.h"
#include "savefile/file_text.h"
#include "savefile/savefile.h"

#include <cstdio>
#include <cstring>

namespace {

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

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The next byte at or after `i` that is no raw line break, or -1 at the end.
int next_encoded(const char *bytes, std::size_t size, std::size_t &i) {
    while (i < size && is_line_break(bytes[i]))
        i++;
    return i < size ? static_cast<unsigned char>(bytes[i++]) : -1;
}

// Decodes the escapes in place. The body's own line breaks are escapes, so a raw one
// comes from a mail program that wrapped the text, even inside an escape, or from the
// saved file's last line, and is dropped. `offset` is where `bytes` starts in the file,
// for the message.
bool percent_decode(char *bytes, std::size_t &size, std::size_t offset) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < size;) {
        int c = next_encoded(bytes, size, i);
        if (c < 0) break;
        if (c == '%') {
            std::size_t sign = i - 1;
            int high         = hex_value(static_cast<char>(next_encoded(bytes, size, i)));
            int low          = hex_value(static_cast<char>(next_encoded(bytes, size, i)));
            if (high < 0 || low < 0) {
                report_load_problem("ERROR: El mensaje codificado tiene un signo %% sin código "
                                    "válido en el byte %lu.\n"_cp437,
                                    static_cast<unsigned long>(offset + sign + 1));
                return false;
            }
            c = high * 16 + low;
        }
        bytes[out++] = static_cast<char>(c);
    }
    size = out;
    return true;
}

void report_too_large() {
    report_load_problem("ERROR: El archivo tiene más de %lu bytes: es demasiado grande para "
                        "ser un archivo de respuestas.\n"_cp437,
                        static_cast<unsigned long>(answer_file_limit));
}

} // namespace

bool decode_answer_file(char *bytes, std::size_t size, AnswerFileText &text) {
    std::size_t offset = byte_order_mark_length(bytes, size);
    char *start        = bytes + offset;
    size -= offset;
    if (is_percent_encoded(start, size) && !percent_decode(start, size, offset)) return false;
    long length = text_to_cp437(reinterpret_cast<const unsigned char *>(start), size, text.bytes,
                                answer_file_limit);
    if (length < 0) {
        report_too_large();
        return false;
    }
    text.length = static_cast<std::size_t>(length);
    return true;
}

AnswerFileRead read_answer_bytes(char *bytes, std::size_t size, AnswerFileText &text) {
    static AnswerFileText decoded;
    if (!decode_answer_file(bytes, size, decoded)) return {AnswerFileKind::Refused, false};
    FoundBody body = find_results_body(decoded.bytes, decoded.length, text);
    if (body.found) return {AnswerFileKind::Results, body.exact};
    if (!begins_with_date_line(decoded.bytes, decoded.length))
        return {AnswerFileKind::NoResults, false};
    std::memcpy(text.bytes, decoded.bytes, decoded.length);
    text.length = decoded.length;
    return {AnswerFileKind::Damaged, false};
}

AnswerFileRead read_answer_file(const char *name, AnswerFileText &text) {
    std::FILE *file = open_for_reading(name);
    if (!file) {
        report_load_problem("ERROR: ¡No fue posible abrir el archivo para leerlo!\n"_cp437);
        return {AnswerFileKind::Refused, false};
    }
    // One byte more than the limit tells a file of the limit from a larger one.
    char raw[answer_file_limit + 1];
    std::size_t size = std::fread(raw, 1, sizeof raw, file);
    bool failed      = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        report_load_problem("ERROR: ¡No fue posible leer el archivo!\n"_cp437);
        return {AnswerFileKind::Refused, false};
    }
    if (size > answer_file_limit) {
        report_too_large();
        return {AnswerFileKind::Refused, false};
    }
    return read_answer_bytes(raw, size, text);
}

// Answer files as they arrive: read whole into a fixed buffer, then the mail's own
// layers (percent-encoding, UTF-8) taken off so that what is left is a save file.
#include "receiver/answer_file.h"

#include "output/cp437.h"
#include "platform/files.h"
#include "platform/typed_chars.h"
#include "savefile/savefile.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr unsigned char byte_order_mark[3] = {0xEF, 0xBB, 0xBF};

// A body that is still percent-encoded carries its line breaks as "%0A"; in a save file
// or a decoded body they are real, so that the first line holds none.
bool is_percent_encoded(const char *bytes, std::size_t size) {
    for (std::size_t i = 0; i + 2 < size && bytes[i] != '\n' && bytes[i] != '\r'; i++)
        if (bytes[i] == '%' && bytes[i + 1] == '0' && (bytes[i + 2] == 'A' || bytes[i + 2] == 'a'))
            return true;
    return false;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Decodes the escapes in place. The body's own line breaks are escapes, so a raw one
// comes from a mail program that wrapped the text, or from the saved file's last line,
// and is dropped. `offset` is where `bytes` starts in the file, for the message.
bool percent_decode(char *bytes, std::size_t &size, std::size_t offset) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < size; i++) {
        char c = bytes[i];
        if (c == '\n' || c == '\r') continue;
        if (c == '%') {
            int high = i + 1 < size ? hex_value(bytes[i + 1]) : -1;
            int low  = i + 2 < size ? hex_value(bytes[i + 2]) : -1;
            if (high < 0 || low < 0) {
                report_load_problem("ERROR: El mensaje codificado tiene un signo %% sin código "
                                    "válido en el byte %lu.\n"_cp437,
                                    static_cast<unsigned long>(offset + i + 1));
                return false;
            }
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        bytes[out++] = c;
    }
    size = out;
    return true;
}

// UTF-8 rather than code page 437: valid UTF-8 throughout, and some character takes
// more than one byte (plain ASCII reads the same either way).
bool is_utf8(const unsigned char *bytes, std::size_t size) {
    bool several_bytes = false;
    for (std::size_t i = 0; i < size;) {
        Utf8Char c = decode_utf8(bytes + i, size - i);
        if (c.code_point < 0) return false;
        several_bytes = several_bytes || c.length > 1;
        i += static_cast<std::size_t>(c.length);
    }
    return several_bytes;
}

void report_too_large() {
    report_load_problem("ERROR: El archivo tiene más de %lu bytes: es demasiado grande para "
                        "ser un archivo de respuestas.\n"_cp437,
                        static_cast<unsigned long>(answer_file_limit));
}

// Valid UTF-8 into code page 437, as typed lines are taken at the console. A plain form
// may take more bytes than its character did; a text that then outgrows the buffer is
// reported as too large.
bool utf8_to_cp437(const unsigned char *bytes, std::size_t size, AnswerFileText &text) {
    text.length = 0;
    for (std::size_t i = 0; i < size;) {
        Utf8Char c = decode_utf8(bytes + i, size - i);
        i += static_cast<std::size_t>(c.length);
        char form[4];
        int length = typed_char_to_cp437(static_cast<std::uint32_t>(c.code_point), form);
        if (text.length + static_cast<std::size_t>(length) > answer_file_limit) {
            report_too_large();
            return false;
        }
        std::memcpy(text.bytes + text.length, form, static_cast<std::size_t>(length));
        text.length += static_cast<std::size_t>(length);
    }
    return true;
}

} // namespace

bool decode_answer_file(char *bytes, std::size_t size, AnswerFileText &text) {
    std::size_t offset = 0;
    if (size >= sizeof byte_order_mark &&
        std::memcmp(bytes, byte_order_mark, sizeof byte_order_mark) == 0)
        offset = sizeof byte_order_mark;
    char *start = bytes + offset;
    size -= offset;
    if (is_percent_encoded(start, size) && !percent_decode(start, size, offset)) return false;
    const unsigned char *unsigned_start = reinterpret_cast<const unsigned char *>(start);
    if (is_utf8(unsigned_start, size)) return utf8_to_cp437(unsigned_start, size, text);
    std::memcpy(text.bytes, start, size);
    text.length = size;
    return true;
}

bool read_answer_file(const char *name, AnswerFileText &text) {
    std::FILE *file = open_for_reading(name);
    if (!file) {
        report_load_problem("ERROR: ¡No fue posible abrir el archivo para leerlo!\n"_cp437);
        return false;
    }
    // One byte more than the limit tells a file of the limit from a larger one.
    char raw[answer_file_limit + 1];
    std::size_t size = std::fread(raw, 1, sizeof raw, file);
    bool failed      = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        report_load_problem("ERROR: ¡No fue posible leer el archivo!\n"_cp437);
        return false;
    }
    if (size > answer_file_limit) {
        report_too_large();
        return false;
    }
    return decode_answer_file(raw, size, text);
}

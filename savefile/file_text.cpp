// Reading a save file that an editor has saved again: its UTF-8 taken back into code
// page 437 before the loader reads its lines, and its problems shown as the table
// shows them, the first few and a count.
#include "savefile/file_text.h"

#include "platform/console.h"
#include "platform/typed_chars.h"
#include "savefile/savefile.h"
#include "text/cp437.h"

#include <cassert>
#include <cstring>

namespace {

constexpr unsigned char byte_order_mark[3] = {0xEF, 0xBB, 0xBF};
constexpr int shown_problems               = 5; // of one load; the rest are counted

// Counts the problems of one load, showing the first few on the console when asked to.
struct ProblemCount {
    int count;
    bool shown;
};

void count_problem(const char *message, void *context) {
    ProblemCount &problems = *static_cast<ProblemCount *>(context);
    if (++problems.count <= shown_problems && problems.shown)
        console_write(message, std::strlen(message));
}

// Both buffers of one load; a plain form may take more bytes than its UTF-8 character.
char file_bytes[save_text_limit];
char file_text[2 * save_text_limit];

} // namespace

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

std::size_t byte_order_mark_length(const char *bytes, std::size_t size) {
    return size >= sizeof byte_order_mark &&
                   std::memcmp(bytes, byte_order_mark, sizeof byte_order_mark) == 0
               ? sizeof byte_order_mark
               : 0;
}

long text_to_cp437(const unsigned char *bytes, std::size_t size, char *out, std::size_t capacity,
                   const TextDecoding *decoding) {
    bool utf8 = is_utf8(bytes, size);
    if (!utf8 && !(decoding && decoding->single_byte)) {
        if (size > capacity) return -1;
        std::memcpy(out, bytes, size);
        return static_cast<long>(size);
    }
    std::size_t length = 0;
    for (std::size_t i = 0; i < size;) {
        // ASCII is itself in code page 437, and most of any text.
        if (bytes[i] < 0x80) {
            if (length == capacity) return -1;
            out[length++] = static_cast<char>(bytes[i++]);
            continue;
        }
        std::uint32_t code_point;
        if (utf8) {
            Utf8Char c = decode_utf8(bytes + i, size - i);
            i += static_cast<std::size_t>(c.length);
            code_point = static_cast<std::uint32_t>(c.code_point);
        } else {
            code_point = decoding->single_byte(bytes[i++]);
        }
        char form[4];
        int form_length = typed_char_to_cp437(code_point, form);
        if (length + static_cast<std::size_t>(form_length) > capacity) return -1;
        std::memcpy(out + length, form, static_cast<std::size_t>(form_length));
        length += static_cast<std::size_t>(form_length);
        if (decoding && decoding->converted)
            decoding->converted(code_point, length,
                                i == size || bytes[i] == '\n' || bytes[i] == '\r',
                                decoding->context);
    }
    return static_cast<long>(length);
}

int load_save_file(std::FILE *file, const char *name) {
    std::size_t size = std::fread(file_bytes, 1, sizeof file_bytes, file);
    std::size_t mark = byte_order_mark_length(file_bytes, size);
    long length      = text_to_cp437(reinterpret_cast<const unsigned char *>(file_bytes) + mark,
                                     size - mark, file_text, sizeof file_text);
    assert(length >= 0); // twice the room of the bytes holds every plain form
    ProblemCount problems = {0, name != nullptr};
    set_load_message_handler(count_problem, &problems);
    load_answers_from_memory(file_text, static_cast<std::size_t>(length));
    set_load_message_handler(nullptr, nullptr);
    if (name && problems.count > shown_problems)
        console_printf_names(CP437_FORMAT("AVISO: ... y %d avisos más en el archivo %s.\n",
                                          problems.count - shown_problems, name));
    return problems.count;
}

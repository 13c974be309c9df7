// The save file's writer and reader, each a walk over the lines of savefile/layout.h:
// the date stamp, the answers, the rating digits and the pick pairs.
#include "savefile/savefile.h"

#include "savefile/layout.h"

#include "model/settings.h"
#include "model/sheet.h"
#include "output/writer.h"
#include "platform/console.h"
#include "platform/files.h"
#include "text/cp437.h"
#include "text/escapes.h"

#include <cstdarg>
#include <cstring>

namespace {

inline constexpr int file_line_length = 1020;
inline constexpr int ratings_per_line = 39; // when the ratings are cut into lines
inline constexpr int number_limit     = 1000000000;

// The pairs of a line of numbers; with `break_ratings` a line of unspaced digits is cut
// every ratings_per_line pairs.
void write_pairs(const Writer &out, const SaveSection &section, bool break_ratings) {
    const AnswerPair *pairs = save_pairs(answer_sheet, section.kind);
    const char *space       = section.spaced ? " " : "";
    for (int k = 0; k < section.pairs; k++) {
        if (break_ratings && !section.spaced && k > 0 && k % ratings_per_line == 0) end_line(out);
        write_format(out, "%s%d%s%d", space, pairs[k].current, space, pairs[k].past);
    }
}

// What the loader reads: an open stream, or bytes already in memory. Either way the end
// is noticed as stdio notices it, only once a read has found nothing.
struct LoadSource {
    std::FILE *stream; // null for bytes in memory
    const unsigned char *bytes;
    std::size_t size;
    std::size_t at;
    bool ended;
};

LoadSource stream_source(std::FILE *stream) { return {stream, nullptr, 0, 0, false}; }

int next_byte(LoadSource &in) {
    if (in.stream) return std::fgetc(in.stream);
    if (in.at < in.size) return in.bytes[in.at++];
    in.ended = true;
    return EOF;
}

bool reached_end(const LoadSource &in) { return in.stream ? std::feof(in.stream) : in.ended; }

// Gives back the byte just read, which was not the end.
void put_back(LoadSource &in, int c) {
    if (in.stream)
        std::ungetc(c, in.stream);
    else
        in.at--;
}

// Where load messages go instead of the console, when a caller asked for that.
LoadMessageHandler message_handler = nullptr;
void *message_context              = nullptr;

// One rating digit: the byte read as a signed value minus '0'; the end of the file
// gives -1 - '0'.
int read_rating(LoadSource &in) {
    int c = next_byte(in);
    return (c == EOF ? -1 : static_cast<signed char>(c)) - '0';
}

bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal number after optional white space and sign, or false when none stands
// there. Whatever stands there instead is passed over up to the next white space, so
// that the numbers after it are still read in their places.
bool read_number(LoadSource &in, int &value) {
    int c = next_byte(in);
    while (is_space(c))
        c = next_byte(in);
    bool negative = c == '-';
    if (c == '-' || c == '+') c = next_byte(in);
    if (c < '0' || c > '9') {
        while (c != EOF && !is_space(c))
            c = next_byte(in);
        return false;
    }
    // Any number past a billion is far out of range anyway; stopping there keeps it an int.
    long long number = 0;
    for (; c >= '0' && c <= '9'; c = next_byte(in))
        if (number <= number_limit) number = number * 10 + (c - '0');
    if (number > number_limit) number = number_limit;
    if (c != EOF) put_back(in, c);
    value = static_cast<int>(negative ? -number : number);
    return true;
}

// The pairs of a line of numbers: spaced numbers are read as numbers, wherever their
// line ends; unspaced digits one byte each, line ends included.
void load_pairs(LoadSource &in, const SaveSection &section) {
    AnswerPair *pairs = save_pairs(answer_sheet, section.kind);
    for (int k = 0; k < section.pairs; k++)
        for (int pass = 0; pass < pass_count; pass++) {
            int value = 0;
            if (!section.spaced) {
                value = read_rating(in);
                clamp_loaded(value, 0, section.highest);
            } else if (read_number(in, value)) {
                clamp_loaded(value, 0, section.highest);
            } else {
                report_load_problem("ERROR: No fue posible leer la variable del archivo guardado! "
                                    "Asumiendo 0.\n");
            }
            pass_answer(pairs[k], pass) = value;
        }
}

void read_line(LoadSource &in, char *buffer) {
    int length        = 0;
    bool at_line_feed = false;
    while (length < file_line_length && !reached_end(in)) {
        int c = next_byte(in);
        if (c == EOF) break;
        if (c < 32) {
            at_line_feed = c == '\n';
            break;
        }
        buffer[length++] = static_cast<char>(c);
    }
    buffer[length] = '\0';
    // A carriage return before the line feed, or the line feed after a full line.
    if (!at_line_feed) next_byte(in);
}

void load_date(LoadSource &in) {
    char line[file_line_length + 1];
    read_line(in, line);
    if (std::strcmp(line, program_date) != 0) {
        char shown[4 * file_line_length + 1];
        escape_controls(line, shown, sizeof shown);
        report_load_problem("AVISO: La fecha del archivo guardado (%s) no corresponde con la "
                            "fecha del programa (%s).\n",
                            shown, program_date);
    }
}

void load_from(LoadSource &in) {
    for (int n = 0; n < save_line_count; n++) {
        SaveLine line = save_line(n);
        if (line.section.kind == SaveLineKind::Date) {
            load_date(in);
        } else if (line.section.kind == SaveLineKind::Answer) {
            char answer[file_line_length + 1];
            read_line(in, answer);
            store_answer(line.index, answer);
        } else {
            load_pairs(in, line.section);
        }
    }
}

} // namespace

void write_answer_lines(const Writer &out, bool break_ratings) {
    for (int n = 0; n < save_line_count; n++) {
        SaveLine line = save_line(n);
        if (line.section.kind == SaveLineKind::Date)
            write_text(out, program_date);
        else if (line.section.kind == SaveLineKind::Answer)
            write_typed_text(out, answer_sheet.demographic[line.index]);
        else
            write_pairs(out, line.section, break_ratings);
        end_line(out);
    }
}

void write_answers(std::FILE *stream, bool break_ratings) {
    write_answer_lines({stream, OutputForm::text, CharacterSet::cp437}, break_ratings);
}

void read_file_line(std::FILE *stream, char *buffer) {
    LoadSource in = stream_source(stream);
    read_line(in, buffer);
}

void clamp_loaded(int &value, int low, int high) {
    // The character shown is the byte a rating was read from: the low byte of '0' plus
    // the value, counted without overflow whatever the value.
    // A control character (an escape, a carriage return of a damaged file) shows as
    // its escape.
    char shown[4];
    int length = shown_byte(static_cast<unsigned char>(static_cast<unsigned>(value) + '0'), shown);
    const char *message =
        "ERROR: La variable del archivo guardado %d ('%.*s') se encuentra por encima del "
        "rango entre %d y %d! Asumiendo %d.\n";
    if (value < low) {
        report_load_problem(message, value, length, shown, low, high, low);
        value = low;
    }
    if (value > high) {
        report_load_problem(message, value, length, shown, low, high, high);
        value = high;
    }
}

void load_answers(std::FILE *stream) {
    LoadSource in = stream_source(stream);
    load_from(in);
}

void load_answers_from_memory(const char *bytes, std::size_t size) {
    LoadSource in = {nullptr, reinterpret_cast<const unsigned char *>(bytes), size, 0, false};
    load_from(in);
}

void set_load_message_handler(LoadMessageHandler handler, void *context) {
    message_handler = handler;
    message_context = context;
}

void report_load_problem(const char *format, ...) {
    // As large as the console's line: a notice around a line of 1,020 characters fits,
    // and a longer message would only be cut. The line read holds no zero byte.
    char message[4096] = "";
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    report_load_text(message);
}

void report_load_text(const char *message) {
    if (message_handler)
        message_handler(message, message_context);
    else
        console_print(message);
}

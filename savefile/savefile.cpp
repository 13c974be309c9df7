// The save file's writer and reader. The layout: the date stamp, the 27 answers, the
// 282 rating digits, the 13 aspiration pick pairs and the 5 trait pick pairs.
#include "savefile/savefile.h"

#include "model/settings.h"
#include "model/sheet.h"
#include "model/state.h"
#include "output/cp437.h"
#include "output/writer.h"
#include "platform/console.h"
#include "platform/files.h"

#include <cstring>

namespace {

inline constexpr int file_line_length = 1020;
inline constexpr int ratings_per_line = 39; // when the ratings are cut into lines
inline constexpr int number_limit     = 1000000000;

void write_pairs(const AnswerPair *pairs, int count) {
    for (int k = 0; k < count; k++)
        write_format(" %d %d", pairs[k].current, pairs[k].past);
    end_line();
}

// One rating digit: the byte read as a signed value minus '0'; the end of the file
// gives -1 - '0'.
int read_rating(std::FILE *stream) {
    int c = std::fgetc(stream);
    return (c == EOF ? -1 : static_cast<signed char>(c)) - '0';
}

bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal number after optional white space and sign, or false when none stands
// there. Whatever stands there instead is passed over up to the next white space, so
// that the numbers after it are still read in their places.
bool read_number(std::FILE *stream, int &value) {
    int c = std::fgetc(stream);
    while (is_space(c))
        c = std::fgetc(stream);
    bool negative = c == '-';
    if (c == '-' || c == '+') c = std::fgetc(stream);
    if (c < '0' || c > '9') {
        while (c != EOF && !is_space(c))
            c = std::fgetc(stream);
        return false;
    }
    // Any number past a billion is far out of range anyway; stopping there keeps it an int.
    long long number = 0;
    for (; c >= '0' && c <= '9'; c = std::fgetc(stream))
        if (number <= number_limit) number = number * 10 + (c - '0');
    if (number > number_limit) number = number_limit;
    if (c != EOF) std::ungetc(c, stream);
    value = static_cast<int>(negative ? -number : number);
    return true;
}

void load_picks(std::FILE *stream, AnswerPair *pairs, int count, int high) {
    for (int k = 0; k < count; k++)
        for (int pass = 0; pass <= 1; pass++) {
            int value = 0;
            if (read_number(stream, value))
                clamp_loaded(value, 0, high);
            else
                console_printf("ERROR: No fue posible leer la variable del archivo guardado! "
                               "Asumiendo 0.\n");
            pass_answer(pairs[k], pass) = value;
        }
}

} // namespace

void write_answers(std::FILE *stream, bool break_ratings) {
    OutputSink previous = program_state.sink;
    program_state.sink  = stream;
    write_line(program_date);
    for (const char *answer : answer_sheet.demographic) {
        write_typed_text(answer);
        end_line();
    }
    for (int i = 0; i < statement_count; i++) {
        if (break_ratings && i > 0 && i % ratings_per_line == 0) end_line();
        write_format("%d%d", answer_sheet.ratings[i].current, answer_sheet.ratings[i].past);
    }
    end_line();
    write_pairs(answer_sheet.aspiration_picks, aspiration_places);
    write_pairs(answer_sheet.trait_picks, trait_places);
    program_state.sink = previous;
}

void read_file_line(std::FILE *stream, char *buffer) {
    int length        = 0;
    bool at_line_feed = false;
    while (length < file_line_length && !std::feof(stream)) {
        int c = std::fgetc(stream);
        if (c == EOF) break;
        if (c < 32) {
            at_line_feed = c == '\n';
            break;
        }
        buffer[length++] = static_cast<char>(c);
    }
    buffer[length] = '\0';
    // A carriage return before the line feed, or the line feed after a full line.
    if (!at_line_feed) std::fgetc(stream);
}

void clamp_loaded(int &value, int low, int high) {
    // The character shown is the byte a rating was read from: the low byte of '0' plus
    // the value, counted without overflow whatever the value.
    char shown = static_cast<char>(static_cast<unsigned>(value) + '0');
    const char *message =
        "ERROR: La variable del archivo guardado %d ('%c') se encuentra por encima del "
        "rango entre %d y %d! Asumiendo %d.\n";
    if (value < low) {
        console_printf(message, value, shown, low, high, low);
        value = low;
    }
    if (value > high) {
        console_printf(message, value, shown, low, high, high);
        value = high;
    }
}

void load_answers(std::FILE *stream) {
    char line[file_line_length + 1];
    read_file_line(stream, line);
    if (std::strcmp(line, program_date) != 0)
        console_printf("AVISO: La fecha del archivo guardado (%s) no corresponde con la fecha del "
                       "programa (%s).\n",
                       line, program_date);
    for (int item = 0; item < demographic_count; item++) {
        read_file_line(stream, line);
        store_answer(item, line);
    }
    for (AnswerPair &rating : answer_sheet.ratings)
        for (int pass = 0; pass <= 1; pass++) {
            int value = read_rating(stream);
            clamp_loaded(value, 0, rating_count);
            pass_answer(rating, pass) = value;
        }
    load_picks(stream, answer_sheet.aspiration_picks, aspiration_places, aspiration_count);
    load_picks(stream, answer_sheet.trait_picks, trait_places, trait_count);
}

bool save_answers() {
    Replacement file;
    if (!begin_replacement(file, save_file_name, LineEnds::System)) return false;
    write_answers(file.stream, false);
    return finish_replacement(file, true);
}

// The CSV fields of both forms: one writer, the separator, the quoting and the decimal
// sign chosen by the form, so that every table of the receiving side has both.
#include "receiver/csv.h"

#include "platform/console.h"
#include "receiver/decimal_text.h"
#include "text/cp437.h"

#include <cstring>

namespace {

char separator(const CsvRow &row) { return row.form == CsvForm::Excel ? ';' : ','; }

// The table reaches a console window as its characters, a file or a pipe as its bytes.
void flush_bytes(CsvRow &row) {
    write_utf8_output(row.out, row.bytes, row.used);
    row.used = 0;
}

void put_byte(CsvRow &row, char c) {
    if (row.used == sizeof row.bytes) flush_bytes(row);
    row.bytes[row.used++] = c;
}

void put_bytes(CsvRow &row, const char *bytes, std::size_t length) {
    for (std::size_t i = 0; i < length; i++)
        put_byte(row, bytes[i]);
}

void start_field(CsvRow &row) {
    if (!row.first_field) put_byte(row, separator(row));
    row.first_field = false;
}

bool needs_quotes(const CsvRow &row, const char *text) {
    const char specials[] = {separator(row), '"', '\r', '\n', '\0'};
    return std::strpbrk(text, specials) != nullptr;
}

// Whether a spreadsheet could take the text for a formula: it begins with a sign that
// starts one there, or with a tab or a carriage return, which some skip before they
// look for the sign.
bool looks_like_formula(const char *text) {
    return text[0] != '\0' && std::strchr("=+-@\t\r", text[0]) != nullptr;
}

// A text field: its bytes as they are (`cp437` false) or code page 437 turned into
// UTF-8, then the UTF-8 `ending`, which needs no quotes; quoted when it must be, each
// double quote inside doubled. In the spreadsheet's form a text that would start a
// formula gets an apostrophe before it, which keeps it text; the standard form stays
// exact for R and pandas.
void put_text(CsvRow &row, const char *text, bool cp437, const char *ending = "") {
    start_field(row);
    bool quoted = needs_quotes(row, text);
    if (quoted) put_byte(row, '"');
    if (row.form == CsvForm::Excel && looks_like_formula(text)) put_byte(row, '\'');
    for (const char *p = text; *p; p++) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"') put_byte(row, '"');
        if (!cp437 || c < 0x80) {
            put_byte(row, static_cast<char>(c));
            continue;
        }
        char utf8[4];
        int length = cp437_to_utf8(c, utf8);
        put_bytes(row, utf8, static_cast<std::size_t>(length));
    }
    put_bytes(row, ending, std::strlen(ending));
    if (quoted) put_byte(row, '"');
}

// A field of plain ASCII that never needs quotes: a number.
void put_plain(CsvRow &row, const char *text) {
    start_field(row);
    put_bytes(row, text, std::strlen(text));
}

} // namespace

void csv_start_file(std::FILE *out, CsvForm form) {
    if (form == CsvForm::Excel) write_utf8_output(out, "\xEF\xBB\xBF", 3);
}

void csv_begin_row(CsvRow &row, std::FILE *out, CsvForm form) {
    row.out         = out;
    row.form        = form;
    row.used        = 0;
    row.first_field = true;
}

void csv_text(CsvRow &row, const char *text) { put_text(row, text, false); }

void csv_cp437_text(CsvRow &row, const char *text) { put_text(row, text, true); }

void csv_cp437_text_ending(CsvRow &row, const char *text, const char *ending) {
    put_text(row, text, true, ending);
}

void csv_empty(CsvRow &row) { start_field(row); }

// Written by hand: a table row holds some 320 integers, and printf's parsing of its
// format would take longer than the rest of the row.
void csv_integer(CsvRow &row, long number) {
    char field[24];
    char *p = field + sizeof field;
    *--p    = '\0';
    unsigned long magnitude =
        number < 0 ? 0UL - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (number < 0) *--p = '-';
    put_plain(row, p);
}

void csv_decimal(CsvRow &row, double number, int decimals) {
    char field[64];
    put_plain(row, decimal_text(field, sizeof field, number, decimals, row.form == CsvForm::Excel));
}

void csv_end_row(CsvRow &row) {
    put_bytes(row, "\r\n", 2);
    flush_bytes(row);
}

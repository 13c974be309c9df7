// A line's fields in either form: each call hands its value to the CSV writer, or makes
// it the next cell of the line, whose texts stay in the line's own room until it ends.
#include "receiver/line_fields.h"

#include "receiver/decimal_text.h"
#include "text/cp437.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

namespace {

WorkbookCell &next_cell(CellLine &line, CellKind kind) {
    assert(line.used < line_cell_capacity);
    WorkbookCell &cell = line.cells[line.used++];
    cell               = {kind, "", 0, 0};
    return cell;
}

// A text cell of `length` bytes that the line keeps; returns where they go.
char *text_cell(CellLine &line, std::size_t length) {
    assert(line.text_used + length < line_text_capacity);
    char *text = line.text + line.text_used;
    line.text_used += length + 1;
    text[length]                         = '\0';
    next_cell(line, CellKind::Text).text = text;
    return text;
}

} // namespace

void begin_fields(LineFields &line) {
    if (!line.cells) return csv_begin_row(line.row, line.out, line.form);
    line.cells->used      = 0;
    line.cells->text_used = 0;
}

void end_fields(LineFields &line) {
    if (!line.cells) return csv_end_row(line.row);
    line.cells->sheet->put(*line.cells->sheet, line.cells->cells, line.cells->used);
}

void field_text(LineFields &line, const char *text) {
    if (!line.cells) return csv_text(line.row, text);
    std::size_t length = std::strlen(text);
    std::memcpy(text_cell(*line.cells, length), text, length);
}

void field_lasting_text(LineFields &line, const char *text) {
    if (!line.cells) return csv_text(line.row, text);
    next_cell(*line.cells, CellKind::Text).text = text;
}

void field_cp437_text(LineFields &line, const char *text, const char *ending) {
    if (!line.cells) return csv_cp437_text_ending(line.row, text, ending);
    char utf8[4];
    std::size_t length = std::strlen(ending);
    for (const char *p = text; *p; p++)
        length += static_cast<std::size_t>(cp437_to_utf8(static_cast<unsigned char>(*p), utf8));
    char *out = text_cell(*line.cells, length);
    for (const char *p = text; *p; p++) {
        int bytes = cp437_to_utf8(static_cast<unsigned char>(*p), utf8);
        std::memcpy(out, utf8, static_cast<std::size_t>(bytes));
        out += bytes;
    }
    std::memcpy(out, ending, std::strlen(ending));
}

void field_empty(LineFields &line) {
    if (!line.cells) return csv_empty(line.row);
    next_cell(*line.cells, CellKind::Empty);
}

void field_integer(LineFields &line, long number) {
    if (!line.cells) return csv_integer(line.row, number);
    next_cell(*line.cells, CellKind::Whole).number = static_cast<double>(number);
}

// The program keeps the C locale, so the figure reads back as it was written.
void field_decimal(LineFields &line, double number, int decimals) {
    if (!line.cells) return csv_decimal(line.row, number, decimals);
    char shown[64];
    WorkbookCell &cell = next_cell(*line.cells, CellKind::Number);
    cell.number = std::strtod(decimal_text(shown, sizeof shown, number, decimals, false), nullptr);
    cell.decimals = decimals;
}

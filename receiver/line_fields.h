// A line of the receiving side's tables on its way out, in either form: CSV fields
// (receiver/csv.h) or the typed cells of a workbook's sheet (receiver/xlsx.h), so that
// one walk over the columns writes both.
#pragma once

#include "model/sheet.h"
#include "receiver/csv.h"
#include "receiver/xlsx.h"

#include <cstddef>
#include <cstdio>

// Room for the cells of one line: the table has some 450 columns.
inline constexpr int line_cell_capacity = 512;
// Room for the UTF-8 texts of one line: every answer at its longest, each character
// taking three bytes, and the header's names or one codebook row.
inline constexpr std::size_t line_text_capacity =
    demographic_count * (answer_length * 3 + 1) + 8192;

// The cells of a workbook's line, and the texts they hold.
struct CellLine {
    SheetRows *sheet;
    WorkbookCell cells[line_cell_capacity];
    int used;
    char text[line_text_capacity];
    std::size_t text_used;
};

// Where a line's fields go: CSV on `out` in `form`, or, when `cells` is set (with its
// `sheet`), the cells of a workbook's line.
struct LineFields {
    std::FILE *out;
    CsvForm form;
    CellLine *cells;
    CsvRow row; // the CSV line being written
};

void begin_fields(LineFields &line);

// Ends the line: CR LF and the stream, or the sheet's next row.
void end_fields(LineFields &line);

// A text in ASCII or UTF-8, which a cell line copies.
void field_text(LineFields &line, const char *text);

// A text in ASCII or UTF-8 that lasts until the line ends, which a cell line points at:
// one that may be of any length, such as a message's header field.
void field_lasting_text(LineFields &line, const char *text);

// A text held in code page 437, written in UTF-8, then the UTF-8 `ending`: characters
// that the code page lacks.
void field_cp437_text(LineFields &line, const char *text, const char *ending = "");

// An empty field: a value that is missing or does not apply.
void field_empty(LineFields &line);

void field_integer(LineFields &line, long number);

// A figure with `decimals` decimals: in a cell, the figure that the CSV shows.
void field_decimal(LineFields &line, double number, int decimals);

// CSV as the receiving side writes it (RFC 4180: a field with a separator, a double
// quote or a line break in double quotes, CR LF line ends, UTF-8), in two forms: the
// standard one for R, pandas and Python's csv, and the one a spreadsheet in a Spanish
// locale opens as columns (a byte-order mark, ";" between fields, a decimal comma).
#pragma once

#include <cstddef>
#include <cstdio>

enum class CsvForm { Standard, Excel };

// A row on its way out: fields gather in a fixed buffer that goes to the stream
// whenever it fills, so that a row of any length needs no more room.
struct CsvRow {
    std::FILE *out;
    CsvForm form;
    char bytes[4096];
    std::size_t used;
    bool first_field;
};

// Starts a CSV file on `out`: the byte-order mark of the Excel form, nothing otherwise.
void csv_start_file(std::FILE *out, CsvForm form);

// Starts a row that goes to `out` in `form`.
void csv_begin_row(CsvRow &row, std::FILE *out, CsvForm form);

// A text field whose bytes (ASCII or UTF-8) are written as they are, quoted when needed.
// In the Excel form, a text that begins with "=", "+", "-", "@", a tab or a carriage
// return gets an apostrophe before it, so that a spreadsheet keeps it as text.
void csv_text(CsvRow &row, const char *text);

// A text field held in code page 437, written in UTF-8, quoted and guarded the same way.
void csv_cp437_text(CsvRow &row, const char *text);

// A text field held in code page 437, written in UTF-8 and followed by `ending`, a
// UTF-8 text of characters that the code page lacks and that need no quotes.
void csv_cp437_text_ending(CsvRow &row, const char *text, const char *ending);

// An empty field: a value that is missing or does not apply.
void csv_empty(CsvRow &row);

void csv_integer(CsvRow &row, long number);

// A number with `decimals` decimals, with the form's decimal sign.
void csv_decimal(CsvRow &row, double number, int decimals);

// Ends the row with CR LF and hands it to the stream.
void csv_end_row(CsvRow &row);

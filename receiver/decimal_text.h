// Figures written with a fixed number of decimals, with the decimal sign that the page,
// the table or the workbook reads.
#pragma once

#include <cstddef>

// Writes `number` into `text` (`size` bytes) with `decimals` decimals, the decimal sign
// a comma when `comma` (as Spanish readers and a spreadsheet in a Spanish locale take
// it), else a point; returns `text`.
const char *decimal_text(char *text, std::size_t size, double number, int decimals, bool comma);

// decimal_text with a comma, into a buffer the size of any figure: "0,82".
inline const char *decimal_comma(char (&text)[32], double number, int decimals) {
    return decimal_text(text, sizeof text, number, decimals, true);
}

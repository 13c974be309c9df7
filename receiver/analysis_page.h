// What the sections of the analysis report share: their headings and paragraphs, the
// names of the two times, and how many sheets a figure needs before the report trusts
// it.
#pragma once

#include "output/writer.h"
#include "receiver/analysis.h"
#include "receiver/analysis_figure.h"

// Below this many sheets a figure is unstable: the report says so and flags nothing.
inline constexpr long long steady_sheets = 100;
// Below this many it also shows the figures in grey.
inline constexpr long long few_sheets = 30;

// A paragraph of code page 437 `text`, of class `css_class` unless it is null.
void page_paragraph(const Writer &out, const char *css_class, const char *text);

void page_heading(const Writer &out, int level, const char *text);

// A section's heading and the paragraph on how to read it.
void page_section(const Writer &out, const char *title, const char *reading);

// `f` with `decimals` decimals and a decimal comma, or "sin dato".
const char *page_figure(char (&text)[32], Figure f, int decimals);

// Opens a table row with the cell that names `scale`: "Rayo 3, tipo A (r3a)".
void page_scale_row(const Writer &out, const Scale &scale);

// Opens a cell whose figures rest on `sheets` sheets: of class "few", in grey, below
// few_sheets.
void page_cell(const Writer &out, long long sheets);

// Writing the receiving side's HTML pages: pure ASCII, every other character as a
// numeric character reference, so that a page opens alike from a disk or a mail
// attachment in any browser.
#pragma once

#include <cstdio>

// Writes code page 437 `text` as HTML: a tilde turns bold on and off, a backquote
// italic, the literal tags <i> and </i> pass through, anything else that HTML reads
// as markup is escaped. A bold or italic left open is closed at the end.
void html_text(std::FILE *out, const char *text);

// Writes UTF-8 `text` (a file's name) as HTML text, each character that is not
// printable ASCII as a numeric character reference; a byte that is no UTF-8 as U+FFFD.
void html_utf8_text(std::FILE *out, const char *text);

// html_text of a printf-style code page 437 text of at most 1,000 bytes.
void html_format(std::FILE *out, const char *format, ...) __attribute__((format(printf, 2, 3)));

// Writes `number` into `text` with `decimals` decimals and a decimal comma, as Spanish
// writes it ("0,82"); returns `text`.
const char *decimal_comma(char (&text)[32], double number, int decimals);

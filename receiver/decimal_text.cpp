// The one formatting of a figure with decimals, for the analysis pages, the tables and
// the workbooks alike.
#include "receiver/decimal_text.h"

#include <cstdio>
#include <cstring>

// The program keeps the C locale, so printf's decimal sign is always a point.
const char *decimal_text(char *text, std::size_t size, double number, int decimals, bool comma) {
    std::snprintf(text, size, "%.*f", decimals, number);
    if (comma)
        if (char *point = std::strchr(text, '.')) *point = ',';
    return text;
}

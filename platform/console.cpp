// The parts of the console layer that are the same on every system: the raw mode's
// switch and formatted output, which each system's console_write shows.
#include "platform/console.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool console_is_raw() {
    const char *mode = std::getenv("ORVA3_CONSOLE");
    return mode && std::strcmp(mode, "cp437") == 0;
}

void console_printf(const char *format, ...) {
    // Sized for the longest line the program prints: a notice around a 509-character answer.
    char line[4096];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length < 0) return;
    if (static_cast<std::size_t>(length) >= sizeof line) length = sizeof line - 1;
    console_write(line, static_cast<std::size_t>(length));
}

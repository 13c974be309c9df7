// The shown form of control characters, shared by the interview's messages and the
// receiving side's standard error.
#include "text/escapes.h"

#include <cstring>

int shown_byte(unsigned char c, char (&out)[4]) {
    // ORDER: the letters of the escapes of the bytes 7 to 13, '\a' to '\r'.
    static const char letters[] = "abtnvfr";
    if (c >= 32 && c != 127) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    out[0] = '\\';
    if (c >= '\a' && c <= '\r') {
        out[1] = letters[c - '\a'];
        return 2;
    }
    static const char hex[] = "0123456789ABCDEF";
    out[1]                  = 'x';
    out[2]                  = hex[c >> 4];
    out[3]                  = hex[c & 15];
    return 4;
}

std::size_t escape_controls(const char *text, char *out, std::size_t capacity) {
    std::size_t used = 0;
    for (; *text; text++) {
        char form[4];
        int length = shown_byte(static_cast<unsigned char>(*text), form);
        if (used + static_cast<std::size_t>(length) >= capacity) break;
        std::memcpy(out + used, form, static_cast<std::size_t>(length));
        used += static_cast<std::size_t>(length);
    }
    out[used] = '\0';
    return used;
}

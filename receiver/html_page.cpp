// The receiving side's HTML text: code page 437 with the program's markup, turned
// into ASCII HTML.
#include "receiver/html_page.h"

#include "receiver/decimal_text.h"
#include "text/cp437.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>

namespace {

// Whether `p` starts the literal tag `tag`.
bool starts_with(const char *p, const char *tag) {
    // The comparison stops at the zero that ends `p`, so a tag cut short by the end of the text
    // doesn't match.
    return std::strncmp(p, tag, std::strlen(tag)) == 0;
}

} // namespace

void html_text(std::FILE *out, const char *text) {
    bool bold = false, italic = false;
    for (const char *p = text; *p; p++) {
        unsigned char c = static_cast<unsigned char>(*p);
        // Tested before the '<' branch, which would otherwise escape the tag. A tag sets `italic`
        // outright while a backquote flips it, so a backquote after <i> closes the italic.
        if (starts_with(p, "<i>") || starts_with(p, "</i>")) {
            italic = p[1] != '/';
            std::fputs(italic ? "<i>" : "</i>", out);
            // One less than the tag's length, as the loop's own p++ takes the last character.
            p += italic ? 2 : 3;
        } else if (c == '~') {
            bold = !bold;
            std::fputs(bold ? "<b>" : "</b>", out);
        } else if (c == '`') {
            italic = !italic;
            std::fputs(italic ? "<i>" : "</i>", out);
        } else if (c == '<') {
            std::fputs("&lt;", out);
        } else if (c == '>') {
            std::fputs("&gt;", out);
        } else if (c == '&') {
            std::fputs("&amp;", out);
        } else if (c == '"') {
            std::fputs("&quot;", out);
        } else if (c >= 0x80) {
            std::fprintf(out, "&#%u;", static_cast<unsigned>(cp437_to_unicode[c - 0x80]));
        } else if (c >= 0x20 || c == '\n') {
            // Any other control character below 0x20, a tab or carriage return included, is
            // dropped.
            std::fputc(c, out);
        }
    }
    if (italic) std::fputs("</i>", out);
    if (bold) std::fputs("</b>", out);
}

void html_utf8_text(std::FILE *out, const char *text) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    // Needs a decoded length from 1 to `left`: 0 would never end the loop, and more would wrap the
    // unsigned count.
    for (std::size_t left = std::strlen(text); left > 0;) {
        Utf8Char c = decode_utf8(p, left);
        // Control characters have no place in a page: shown as the replacement character.
        std::int32_t code = c.code_point < 0x20 || (c.code_point >= 0x7F && c.code_point < 0xA0)
                                ? 0xFFFD
                                : c.code_point;
        // Code 0, which strchr would find as the string's own end, has already become 0xFFFD. An
        // ampersand goes out as "&#38;".
        if (code < 0x7F && !std::strchr("<>&\"", static_cast<char>(code)))
            std::fputc(code, out);
        else
            std::fprintf(out, "&#%d;", static_cast<int>(code));
        p += c.length;
        left -= static_cast<std::size_t>(c.length);
    }
}

void html_format(std::FILE *out, const char *format, ...) {
    // Room for 1,000 bytes and the final zero; vsnprintf cuts what is longer.
    char text[1001];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // Markup is read after the arguments are filled in, so a tilde or backquote inside a %s
    // argument switches bold or italic too.
    html_text(out, text);
}

const char *decimal_comma(char (&text)[32], double number, int decimals) {
    return decimal_text(text, sizeof text, number, decimals, true);
}

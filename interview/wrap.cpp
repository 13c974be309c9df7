// The console printer of item texts: statements and ranking entries are shown indented
// and wrapped, with their italic tags turned into asterisks.
#include "interview/items.h"

#include "output/writer.h"
#include "platform/console.h"

#include <cstring>

namespace {

// Replaces each tag by one "*": "<" and the two characters after it, or three after "</".
void mark_tags(char *text) {
    char *out = text;
    for (const char *in = text; *in;) {
        if (*in != '<') {
            *out++ = *in++;
            continue;
        }
        int tag_length = in[1] == '/' ? 4 : 3;
        *out++         = '*';
        for (int k = 0; k < tag_length && *in; k++)
            in++;
    }
    *out = '\0';
}

} // namespace

void print_wrapped(char *text, WrapIndent indent) {
    mark_tags(text);
    // Laid out at the terminal's width from the start, so that it never breaks a line
    // again; an entry's later lines keep their indent.
    int width        = console_line_width(text_width);
    const char *rest = text;
    for (int line = 0;; line++) {
        bool further       = indent == WrapIndent::Hanging && line > 0;
        int limit          = further ? width - 4 : width - 2;
        const char *margin = further ? "   " : "  ";
        int remaining      = static_cast<int>(std::strlen(rest));
        if (remaining <= limit) {
            console_printf("%s%s\n", margin, rest);
            return;
        }
        // The line ends at the last space up to the limit, which is dropped. A run
        // longer than a line has no space to cut at: it is broken at the limit.
        int space = limit;
        while (space >= 0 && rest[space] != ' ')
            space--;
        int length = space >= 0 ? space : limit;
        console_printf("%s%.*s\n", margin, length, rest);
        rest += space >= 0 ? space + 1 : limit;
    }
}

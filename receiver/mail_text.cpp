// format=flowed and the mbox's "From " quoting, undone in place: each only ever drops
// bytes, so the text shrinks as it is read and no second buffer is needed.
#include "receiver/mail_text.h"

#include <cstring>

namespace {

// The end of the line that starts at `p`: its line feed, or the end of the text.
const char *line_end(const char *p, const char *end) {
    const char *feed = static_cast<const char *>(std::memchr(p, '\n', end - p));
    return feed ? feed : end;
}

} // namespace

std::size_t undo_flowed(char *text, std::size_t size, bool delete_space) {
    const char *end  = text + size;
    char *out        = text;
    bool joining     = false; // the line before was a soft break
    int joined_depth = 0;
    for (const char *p = text; p < end;) {
        const char *feed = line_end(p, end);
        const char *stop = feed > p && feed[-1] == '\r' ? feed - 1 : feed;
        int depth        = 0;
        while (p + depth < stop && p[depth] == '>')
            depth++;
        // Lines of another depth never join: the soft break ends there after all.
        if (joining && depth != joined_depth) *out++ = '\n';
        bool continues      = joining && depth == joined_depth;
        const char *content = p + depth;
        if (!continues) {
            std::memmove(out, p, static_cast<std::size_t>(depth));
            out += depth;
        }
        if (content < stop && *content == ' ' && (depth == 0 || continues)) content++;
        bool signature       = stop - content == 3 && std::memcmp(content, "-- ", 3) == 0;
        bool soft            = !signature && stop > content && stop[-1] == ' ';
        const char *copy_end = soft && delete_space ? stop - 1 : stop;
        std::memmove(out, content, static_cast<std::size_t>(copy_end - content));
        out += copy_end - content;
        joining      = soft;
        joined_depth = depth;
        if (!soft && feed < end) *out++ = '\n';
        p = feed < end ? feed + 1 : end;
    }
    return static_cast<std::size_t>(out - text);
}

std::size_t undo_space_stuffing(char *text, std::size_t size) {
    const char *end = text + size;
    char *out       = text;
    for (const char *p = text; p < end;) {
        const char *feed = line_end(p, end);
        if (*p == ' ') p++;
        const char *next = feed < end ? feed + 1 : end;
        std::memmove(out, p, static_cast<std::size_t>(next - p));
        out += next - p;
        p = next;
    }
    return static_cast<std::size_t>(out - text);
}

std::size_t undo_from_quoting(char *text, std::size_t size) {
    const char *end = text + size;
    char *out       = text;
    for (const char *p = text; p < end;) {
        const char *feed = line_end(p, end);
        const char *from = p;
        while (from < feed && *from == '>')
            from++;
        if (from > p && feed - from >= 5 && std::memcmp(from, "From ", 5) == 0) p++;
        const char *next = feed < end ? feed + 1 : end;
        std::memmove(out, p, static_cast<std::size_t>(next - p));
        out += next - p;
        p = next;
    }
    return static_cast<std::size_t>(out - text);
}

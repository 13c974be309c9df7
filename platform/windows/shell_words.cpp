// Shell words on Windows: a program started by a path has a backslash or a slash in its
// name, and a word goes into double quotes, as the command prompt takes a file name with
// spaces (a file name can hold no double quote).
#include "platform/shell_words.h"

#include <cstdio>
#include <cstring>

bool started_by_path(const char *program) { return std::strpbrk(program, "\\/") != nullptr; }

bool shell_word(const char *word, char *out, std::size_t capacity) {
    bool quoted = !*word || std::strpbrk(word, " \t&|<>^()") != nullptr;
    int length  = std::snprintf(out, capacity, quoted ? "\"%s\"" : "%s", word);
    if (length >= 0 && static_cast<std::size_t>(length) < capacity) return true;
    if (capacity > 0) out[0] = '\0';
    return false;
}

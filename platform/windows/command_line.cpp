// The command line on Windows: taken in UTF-16 and held in UTF-8, and the wildcards of
// file operands expanded by the program itself, as Windows programs do, since the
// command prompt hands them over as they were typed; the usage speaks of a console
// window and of LEEME.txt; and a word is written for the command prompt.
#include "platform/command_line.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <windows.h> // before the headers that build on it

#include <shellapi.h>

namespace {

// A command line holds at most 32,767 characters, so at most 16,384 arguments, each
// character taking at most three bytes in UTF-8.
inline constexpr int most_arguments = 16384;
char argument_text[3 * 32768 + most_arguments];
char *arguments[most_arguments + 1];

// The room for the names that wildcards expand to: a folder's worth of answer files.
inline constexpr int most_names = 65536;
char name_text[4 * 1024 * 1024];
char *names_found[most_names];

// Windows's own order of names: by their characters, upper and lower case alike.
bool in_name_order(const char *a, const char *b) {
    wchar_t wide_a[MAX_PATH], wide_b[MAX_PATH];
    // A name too long for the buffer is compared by as much of it as fits.
    int length_a = MultiByteToWideChar(CP_UTF8, 0, a, -1, wide_a, MAX_PATH);
    int length_b = MultiByteToWideChar(CP_UTF8, 0, b, -1, wide_b, MAX_PATH);
    return CompareStringOrdinal(wide_a, length_a > 0 ? length_a - 1 : 0, wide_b,
                                length_b > 0 ? length_b - 1 : 0, TRUE) == CSTR_LESS_THAN;
}

// Where the names found so far stand.
struct FoundNames {
    int count;
    std::size_t used; // bytes of name_text
};

// Adds `folder` (the first `folder_length` bytes of the pattern) followed by `name` to
// the names found; false when it does not fit.
bool add_name(FoundNames &found, const char *folder, std::size_t folder_length,
              const wchar_t *name) {
    if (found.count == most_names || found.used + folder_length >= sizeof name_text) return false;
    char *start = name_text + found.used;
    std::memcpy(start, folder, folder_length);
    int length = WideCharToMultiByte(
        CP_UTF8, 0, name, -1, start + folder_length,
        static_cast<int>(sizeof name_text - found.used - folder_length), nullptr, nullptr);
    if (length <= 0) return false;
    names_found[found.count++] = start;
    found.used += folder_length + static_cast<std::size_t>(length);
    return true;
}

// Adds the files that `pattern` matches, in name order; folders are left out. False
// when they do not fit.
bool add_matches(FoundNames &found, const char *pattern) {
    // The folder part is kept as it was typed, before each name found in it.
    std::size_t folder_length = 0;
    for (std::size_t i = 0; pattern[i]; i++)
        if (pattern[i] == '\\' || pattern[i] == '/' || pattern[i] == ':') folder_length = i + 1;
    static wchar_t wide[32768];
    if (MultiByteToWideChar(CP_UTF8, 0, pattern, -1, wide, 32768) <= 0) return true;
    WIN32_FIND_DATAW entry;
    HANDLE search =
        FindFirstFileExW(wide, FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return true;
    int first = found.count;
    bool fits = true;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            fits = add_name(found, pattern, folder_length, entry.cFileName);
    } while (fits && FindNextFileW(search, &entry));
    FindClose(search);
    std::sort(names_found + first, names_found + found.count, in_name_order);
    return fits;
}

} // namespace

void take_arguments(int &argc, char **&argv) {
    int count    = 0;
    LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return; // main's own, then
    std::size_t used = 0;
    int taken        = 0;
    for (; taken < count && taken < most_arguments; taken++) {
        int length =
            WideCharToMultiByte(CP_UTF8, 0, wide[taken], -1, argument_text + used,
                                static_cast<int>(sizeof argument_text - used), nullptr, nullptr);
        if (length <= 0) break;
        arguments[taken] = argument_text + used;
        used += static_cast<std::size_t>(length);
    }
    arguments[taken] = nullptr;
    LocalFree(wide);
    argc = taken;
    argv = arguments;
}

bool expand_wildcards(int &count, char **&names) {
    FoundNames found = {0, 0};
    for (int i = 0; i < count; i++) {
        int before = found.count;
        if (std::strpbrk(names[i], "*?") && !add_matches(found, names[i])) return false;
        if (found.count > before) continue;
        if (found.count == most_names) return false;
        names_found[found.count++] = names[i];
    }
    count = found.count;
    names = names_found;
    return true;
}

// The receiving side reads no mail here, only the bodies that a mail program saved as
// text; a console window ends its input at Ctrl+Z and Enter (a Ctrl-D is an ordinary
// character there), LEEME.txt comes beside orva3.exe, and "/?" asks for the usage, as it
// does of the system's own programs.
const char *const answer_inputs =
    "Como archivos de respuestas lee archivos guardados y correos de resultados\n"
    "guardados como texto.\n";
const char *const end_of_input_keys = "Ctrl+Z y luego Entrar";
const char *const interrupt_keys    = "Ctrl+C";
const char *const pause_help        = "";
const char *const further_reading   = "LEEME.txt";

bool is_system_help_switch(const char *argument) { return std::strcmp(argument, "/?") == 0; }

// A program started by a path has a backslash or a slash in its name, and a word goes
// into double quotes, as the command prompt takes a file name with spaces (a file name
// can hold no double quote).
bool started_by_path(const char *program) { return std::strpbrk(program, "\\/") != nullptr; }

bool shell_word(const char *word, char *out, std::size_t capacity) {
    bool quoted = !*word || std::strpbrk(word, " \t&|<>^()") != nullptr;
    int length  = std::snprintf(out, capacity, quoted ? "\"%s\"" : "%s", word);
    if (length >= 0 && static_cast<std::size_t>(length) < capacity) return true;
    if (capacity > 0) out[0] = '\0';
    return false;
}

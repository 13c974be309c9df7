// The terminal on Windows: the console window behind the standard streams, its width,
// and a program run in it until it ends.
#include "platform/terminal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <windows.h>

namespace {

bool is_console(DWORD which) {
    DWORD mode;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

// Appends `word` to the command line `line` (`capacity` bytes), quoted when it holds a
// space, as programs started on Windows split their command line; false when it does
// not fit.
bool append_word(char *line, std::size_t capacity, std::size_t &used, const char *word) {
    bool quoted      = std::strpbrk(word, " \t") != nullptr || !*word;
    std::size_t size = std::strlen(word) + (quoted ? 2 : 0) + (used ? 1 : 0);
    if (std::strchr(word, '"') || used + size >= capacity) return false;
    used += static_cast<std::size_t>(std::snprintf(line + used, capacity - used, "%s%s%s%s",
                                                   used ? " " : "", quoted ? "\"" : "", word,
                                                   quoted ? "\"" : ""));
    return true;
}

} // namespace

bool input_is_terminal() { return is_console(STD_INPUT_HANDLE); }

bool output_is_terminal() { return is_console(STD_OUTPUT_HANDLE); }

int terminal_width() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return 0;
    // A console window moves to the next row as soon as a row's last column is written,
    // so a line that filled it would be followed by a blank row: lines stop one short.
    return info.srWindow.Right - info.srWindow.Left;
}

int run_on_terminal(char *const argv[]) {
    std::fflush(stdout);
    char line[2048];
    std::size_t used = 0;
    line[0]          = '\0';
    for (int i = 0; argv[i]; i++)
        if (!append_word(line, sizeof line, used, argv[i])) return program_not_started;
    STARTUPINFOA startup = {};
    startup.cb           = sizeof startup;
    PROCESS_INFORMATION process;
    // Same console, same standard streams: the program draws in the window and reads
    // the keys until it ends.
    if (!CreateProcessA(nullptr, line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process))
        return program_not_started;
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    return static_cast<int>(status & 0xFF);
}

void set_environment_default(const char *name, const char *value) {
    if (!std::getenv(name)) _putenv_s(name, value);
}

// The terminal on Windows: the console window behind the standard streams, its width,
// and a program run in it until it ends. A window of the program's own is told by the
// processes attached to the console: a window opened for the program alone counts one,
// a command prompt's window two or more. Its close prompt and wait use the console's
// own calls, so that they work from any thread and after the C library has flushed its
// streams.
#include "platform/terminal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <windows.h>

namespace {

inline constexpr wchar_t close_prompt[] = L"Presione <Entrar> para cerrar esta ventana.";

// True when `handle` is a console, not a file or a pipe.
bool is_console(HANDLE handle) {
    DWORD mode;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

void hold_at_exit() {
    if (!window_is_own()) return;
    show_close_prompt();
    wait_for_close();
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

bool input_is_terminal() { return is_console(GetStdHandle(STD_INPUT_HANDLE)); }

bool output_is_terminal() { return is_console(GetStdHandle(STD_OUTPUT_HANDLE)); }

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

void hold_window_at_exit() { std::atexit(hold_at_exit); }

bool window_is_own() {
    DWORD processes[2];
    return is_console(GetStdHandle(STD_INPUT_HANDLE)) &&
           is_console(GetStdHandle(STD_OUTPUT_HANDLE)) && GetConsoleProcessList(processes, 2) == 1;
}

void show_close_prompt() {
    DWORD written;
    WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), close_prompt,
                  sizeof close_prompt / sizeof close_prompt[0] - 1, &written, nullptr);
}

void wait_for_close() {
    // A line typed, Ctrl+Z and Enter, or the input closed: each ends the wait.
    for (;;) {
        wchar_t typed[64];
        DWORD count = 0;
        if (!ReadConsoleW(GetStdHandle(STD_INPUT_HANDLE), typed, sizeof typed / sizeof typed[0],
                          &count, nullptr) ||
            count == 0)
            return;
        for (DWORD i = 0; i < count; i++)
            if (typed[i] == L'\n') return;
    }
}

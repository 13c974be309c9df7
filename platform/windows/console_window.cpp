// Holding a console window of the program's own: the system counts the processes
// attached to the console; a window opened for the program alone counts one, a command
// prompt's window two or more. The prompt and the wait use the console's own calls, so
// that they work from any thread and after the C library has flushed its streams.
#include "platform/console_window.h"

#include <cstdlib>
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

} // namespace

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

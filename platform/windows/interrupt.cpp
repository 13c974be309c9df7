// Ctrl-C on Windows: a console control handler, which the system runs on a thread of
// its own when Ctrl+C or Ctrl+Break is pressed in the console window. It writes the
// goodbye prepared for the window and ends the process, whatever the main thread is
// waiting for; in a window of the program's own it first waits for the person to read
// it (platform/windows/interrupt_handoff.h).
// Closing the window is left to the system: nobody would read a goodbye.
#include "platform/interrupt.h"

#include "platform/console.h"
#include "platform/terminal.h"
#include "platform/windows/interrupt_handoff.h"
#include "text/cp437.h"

#include <windows.h>

namespace {

// Two goodbyes: the handler reads the one that `ready` names while the next is written
// into the other, so that a Ctrl-C in the middle of a change still finds a whole one.
// A console window takes wide characters; with ORVA3_CONSOLE=cp437 the bytes go as
// they are.
struct Goodbye {
    wchar_t wide[2048];
    char bytes[2048];
    DWORD length;
    bool wide_form;
};
Goodbye goodbyes[2];
volatile LONG ready        = 0;
volatile LONG interrupting = 0; // the handler is ending the program

BOOL WINAPI on_control(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    const Goodbye &goodbye = goodbyes[ready];
    HANDLE output          = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written;
    if (goodbye.wide_form)
        WriteConsoleW(output, goodbye.wide, goodbye.length, &written, nullptr);
    else if (goodbye.length > 0)
        WriteFile(output, goodbye.bytes, goodbye.length, &written, nullptr);
    if (!window_is_own()) ExitProcess(interrupted_status);
    show_close_prompt();
    InterlockedExchange(&interrupting, 1);
    // The reading thread takes the Enter and ends the program (end_interrupted_program).
    for (;;)
        Sleep(INFINITE);
}

} // namespace

void end_program_on_interrupt() { SetConsoleCtrlHandler(on_control, TRUE); }

bool interrupt_under_way() { return interrupting != 0; }

void end_interrupted_program(bool line_typed) {
    if (!line_typed) wait_for_close();
    ExitProcess(interrupted_status);
}

// A console window has no key that pauses a program.
void set_pause_prompt(const char *, std::size_t) {}

void set_interrupt_goodbye(const char *text) {
    Goodbye &next  = goodbyes[1 - ready];
    next.length    = 0;
    next.wide_form = false;
    if (output_is_terminal()) {
        char laid_out[sizeof next.bytes];
        console_lay_out(text, laid_out, sizeof laid_out);
        next.wide_form = !console_is_raw();
        next.wide[0]   = L'\n';
        next.bytes[0]  = '\n';
        next.length    = 1;
        for (const char *c = laid_out; *c && next.length < sizeof next.bytes; c++) {
            unsigned char byte      = static_cast<unsigned char>(*c);
            next.bytes[next.length] = *c;
            next.wide[next.length]  = byte < 0x80 ? byte : cp437_to_unicode[byte - 0x80];
            next.length++;
        }
    }
    ready = 1 - ready;
}

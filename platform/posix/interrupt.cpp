// Ctrl-C on Linux: a SIGINT handler that writes the goodbye prepared for the terminal
// and leaves with _exit, the two things a signal handler may safely do here.
#include "platform/interrupt.h"

#include "output/cp437.h"
#include "platform/console.h"
#include "platform/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <unistd.h>

namespace {

// Two goodbyes: the handler reads the one that `ready` names while the next is written
// into the other, so that a Ctrl-C in the middle of a change still finds a whole one.
struct Goodbye {
    char bytes[6144]; // some 2,000 characters in UTF-8
    std::size_t length;
};
Goodbye goodbyes[2];
volatile std::sig_atomic_t ready = 0;

void on_interrupt(int) {
    const Goodbye &goodbye = goodbyes[ready];
    std::size_t written    = 0;
    while (written < goodbye.length) {
        ssize_t n = write(STDOUT_FILENO, goodbye.bytes + written, goodbye.length - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    _exit(interrupted_status);
}

} // namespace

void end_program_on_interrupt() {
    // A program started with Ctrl-C ignored (in the background, by a shell) keeps it so.
    struct sigaction action = {};
    if (sigaction(SIGINT, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) return;
    action            = {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

void set_interrupt_goodbye(const char *text) {
    Goodbye &next = goodbyes[1 - ready];
    next.length   = 0;
    if (output_is_terminal()) {
        char laid_out[sizeof next.bytes / 3];
        console_lay_out(text, laid_out, sizeof laid_out);
        bool raw         = console_is_raw();
        next.bytes[0]    = '\n';
        next.length      = 1;
        std::size_t room = sizeof next.bytes - 3; // room for one more character's UTF-8 form
        for (const char *c = laid_out; *c && next.length < room; c++) {
            char form[4] = {*c};
            int length   = raw ? 1 : cp437_to_utf8(static_cast<unsigned char>(*c), form);
            for (int k = 0; k < length; k++)
                next.bytes[next.length++] = form[k];
        }
    }
    ready = 1 - ready;
}

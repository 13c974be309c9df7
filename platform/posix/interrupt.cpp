// Ctrl-C and Ctrl-Z on Linux: a SIGINT handler that writes the goodbye prepared for the
// terminal and leaves with _exit, and a SIGTSTP handler that writes the pause notice,
// stops the program as the key would have, and shows the prompt again once it goes on.
// Each does only what a signal handler may safely do: write bytes ready beforehand,
// change signal dispositions and masks, raise a signal, end the process.
#include "platform/interrupt.h"

#include "platform/console.h"
#include "platform/terminal.h"
#include "text/cp437.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <unistd.h>

namespace {

inline constexpr const char *pause_notice =
    "AVISO: El programa queda en pausa; sus respuestas están guardadas. Para volver a la "
    "prueba, escriba fg y presione <Entrar>.\n"_cp437;

// Bytes ready for the terminal.
struct Prepared {
    char bytes[6144]; // some 2,000 characters in UTF-8
    std::size_t length;
};

// Two of each text: a handler reads the one that `ready` names while the next is written
// into the other, so that a key pressed in the middle of a change still finds a whole one.
struct Farewells {
    Prepared goodbye; // Ctrl-C
    Prepared notice;  // Ctrl-Z, before the pause
    Prepared prompt;  // after it
};
Farewells farewells[2];
volatile std::sig_atomic_t ready = 0;

void write_prepared(const Prepared &text) {
    std::size_t written = 0;
    while (written < text.length) {
        ssize_t n = write(STDOUT_FILENO, text.bytes + written, text.length - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
}

// `text`, code page 437, after a line break, laid out and converted for the terminal;
// nothing when standard output is no terminal.
void prepare(Prepared &out, const char *text) {
    out.length = 0;
    if (!output_is_terminal()) return;
    char laid_out[sizeof out.bytes / 3];
    console_lay_out(text, laid_out, sizeof laid_out);
    bool raw         = console_is_raw();
    out.bytes[0]     = '\n';
    out.length       = 1;
    std::size_t room = sizeof out.bytes - 3; // room for one more character's UTF-8 form
    for (const char *c = laid_out; *c && out.length < room; c++) {
        char form[4] = {*c};
        int length   = raw ? 1 : cp437_to_utf8(static_cast<unsigned char>(*c), form);
        for (int k = 0; k < length; k++)
            out.bytes[out.length++] = form[k];
    }
}

// The next set of texts, to be filled from the one in use and then made ready.
Farewells &next_farewells() {
    Farewells &next = farewells[1 - ready];
    next            = farewells[ready];
    return next;
}

void on_interrupt(int) {
    write_prepared(farewells[ready].goodbye);
    _exit(interrupted_status);
}

void on_suspend(int) {
    int saved_errno        = errno;
    const Farewells &texts = farewells[ready];
    write_prepared(texts.notice);
    // Stopped as the key stops a program without a handler: the default action, with the
    // signal let through for the moment.
    struct sigaction stop = {};
    struct sigaction own;
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, &own);
    sigset_t suspend, kept;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &suspend, &kept);
    raise(SIGTSTP);
    // Going on (fg): the shell has written over the line, so the prompt comes again.
    sigprocmask(SIG_SETMASK, &kept, nullptr);
    sigaction(SIGTSTP, &own, nullptr);
    write_prepared(texts.prompt);
    errno = saved_errno;
}

// True unless the program was started with `signal` ignored, which it then keeps so.
bool handled_here(int signal) {
    struct sigaction action = {};
    return sigaction(signal, nullptr, &action) != 0 || action.sa_handler != SIG_IGN;
}

} // namespace

void end_program_on_interrupt() {
    Farewells &next = next_farewells();
    prepare(next.notice, pause_notice);
    ready = 1 - ready;
    if (handled_here(SIGINT)) {
        struct sigaction action = {};
        action.sa_handler       = on_interrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, nullptr);
    }
    // Off a terminal nobody reads a notice, and the key does not reach the program.
    if (output_is_terminal() && handled_here(SIGTSTP)) {
        struct sigaction action = {};
        action.sa_handler       = on_suspend;
        // A read waiting for the answer goes on waiting after the pause.
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTSTP, &action, nullptr);
    }
}

void set_interrupt_goodbye(const char *text) {
    Farewells &next = next_farewells();
    prepare(next.goodbye, text);
    ready = 1 - ready;
}

void set_pause_prompt(const char *bytes, std::size_t length) {
    Farewells &next = next_farewells();
    // The prompt is shown as it was; the notice is laid out afresh for the terminal's width
    // of the moment.
    prepare(next.notice, pause_notice);
    next.prompt.length = length < sizeof next.prompt.bytes ? length : sizeof next.prompt.bytes;
    std::memcpy(next.prompt.bytes, bytes, next.prompt.length);
    ready = 1 - ready;
}

// The terminal on Linux: isatty and the window size of standard output, and a program
// run in the foreground as system() runs one, without a shell. A terminal outlives the
// programs run in it: there is no window to hold.
#include "platform/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

bool input_is_terminal() { return isatty(STDIN_FILENO) == 1; }

bool output_is_terminal() { return isatty(STDOUT_FILENO) == 1; }

int terminal_width() {
    winsize size;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
    return size.ws_col;
}

int run_on_terminal(char *const argv[]) {
    std::fflush(stdout);
    // The program stays in our process group, so the terminal treats it as the
    // foreground: it may read keys and change the terminal's modes. The keys that end
    // a program reach the whole group; we ignore them while it runs, as system() does,
    // and it gets them back at their defaults.
    struct sigaction ignore = {}, old_interrupt, old_quit;
    ignore.sa_handler       = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_interrupt);
    sigaction(SIGQUIT, &ignore, &old_quit);

    posix_spawnattr_t attributes;
    pid_t pid  = -1;
    bool ready = posix_spawnattr_init(&attributes) == 0;
    if (ready) {
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGQUIT);
        if (posix_spawnattr_setsigdefault(&attributes, &defaults) != 0 ||
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF) != 0 ||
            posix_spawnp(&pid, argv[0], nullptr, &attributes, argv, environ) != 0)
            pid = -1;
        posix_spawnattr_destroy(&attributes);
    }

    int result = program_not_started;
    int status;
    if (pid > 0) {
        pid_t ended;
        while ((ended = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
        if (ended == pid && WIFEXITED(status))
            result = WEXITSTATUS(status);
        else if (ended == pid && WIFSIGNALED(status))
            result = 128 + WTERMSIG(status);
        else
            result = 128; // lost track of it: a failure, but it did start
    }
    sigaction(SIGINT, &old_interrupt, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    return result;
}

void set_environment_default(const char *name, const char *value) { setenv(name, value, 0); }

void hold_window_at_exit() {}

bool window_is_own() { return false; }

void show_close_prompt() {}

void wait_for_close() {}

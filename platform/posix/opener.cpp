// The desktop opener on Linux: posix_spawn of xdg-open (or ORVA3_OPENER) in a session
// of its own with its standard streams on /dev/null, so that neither a typed answer
// nor the opener's own output can reach a shell or the terminal. No mail program is
// handed a message directly.
#include "platform/opener.h"

#include "platform/console.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

inline constexpr long first_check_us = 100;   // without a process descriptor: the first
inline constexpr long check_us       = 10000; // checks come quickly, then at this pace

bool is_set(const char *name) {
    const char *value = std::getenv(name);
    return value && value[0];
}

// Reaps the openers that were left running at earlier calls and have ended since. The
// program starts no other children, so any child that has ended is one of them.
void reap_finished_openers() {
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
}

// Starts `program` with the single argument `target`; -1 when it could not be started.
pid_t spawn_opener(const char *program, const char *target) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    bool ready = true;
    for (int fd = 0; fd <= 2; fd++)
        ready = ready && posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                                          fd == 0 ? O_RDONLY : O_WRONLY, 0) == 0;
    // A session of its own: no controlling terminal, and no signals typed at ours.
    ready = ready && posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID) == 0;

    char *argv[] = {const_cast<char *>(program), const_cast<char *>(target), nullptr};
    pid_t pid    = -1;
    if (ready && posix_spawnp(&pid, program, &actions, &attributes, argv, environ) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void sleep_us(long us) {
    timespec pause = {0, us * 1000L};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

// Waits until the opener `pid` ends, without reaping it; false when it is still running
// after `patience_ms`. A process descriptor wakes us the moment it ends; where
// the kernel has none, checks come quickly at first, then settle.
bool end_within_patience(pid_t pid, int patience_ms) {
    int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (handle >= 0) {
        pollfd ending = {handle, POLLIN, 0};
        int ready;
        while ((ready = poll(&ending, 1, patience_ms)) < 0 && errno == EINTR) {
        }
        close(handle);
        if (ready >= 0) return ready > 0;
    }
    long pause = first_check_us;
    for (long waited = 0; waited < patience_ms * 1000L; waited += pause) {
        siginfo_t info = {};
        if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == pid)
            return true;
        if (pause < check_us) pause *= 2;
        sleep_us(pause);
    }
    return false;
}

} // namespace

bool desktop_available() {
    return is_set("ORVA3_OPENER") || is_set("DISPLAY") || is_set("WAYLAND_DISPLAY");
}

bool open_with_desktop(const char *target, int patience_ms) {
    console_flush();
    reap_finished_openers();
    // xdg-open without a graphical desktop runs a text browser in our terminal.
    if (!desktop_available()) return false;
    const char *program = is_set("ORVA3_OPENER") ? std::getenv("ORVA3_OPENER") : "xdg-open";
    pid_t pid           = spawn_opener(program, target);
    if (pid < 0) return false;
    if (!end_within_patience(pid, patience_ms)) return true; // reaped at a later call
    int status;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Linux's limit on one argument of a program (MAX_ARG_STRLEN), its zero byte included.
int longest_opener_target() { return 128 * 1024 - 1; }

// The desktops have no common way to hand a mail program a message with an attachment
// (xdg-email's attachments work with some programs only), so the mailto: address is the
// way.
bool compose_in_mail_program(const char *, const char *, const char *, const char *) {
    return false;
}

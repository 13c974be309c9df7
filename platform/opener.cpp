// The desktop opener on Linux: posix_spawn of xdg-open (or ORVA3_OPENER) in a session
// of its own with its standard streams on /dev/null, so that neither a typed answer
// nor the opener's own output can reach a shell or the terminal.
#include "platform/opener.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

inline constexpr int patience_ms = 5000; // a viewer still running by then is left to run
inline constexpr int poll_ms     = 10;

// Openers left running; reaped once they end, at a later call. A full table only
// means that a late opener stays a zombie until the program ends.
inline constexpr int pending_limit = 8;
pid_t pending[pending_limit];

bool is_set(const char *name) {
    const char *value = std::getenv(name);
    return value && value[0];
}

void reap_finished_openers() {
    for (pid_t &pid : pending)
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) != 0) pid = 0;
}

void remember_running(pid_t pid) {
    for (pid_t &slot : pending)
        if (slot == 0) {
            slot = pid;
            return;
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

void sleep_ms(int ms) {
    timespec pause = {0, ms * 1000000L};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

} // namespace

bool open_with_desktop(const char *target) {
    reap_finished_openers();
    const char *program = std::getenv("ORVA3_OPENER");
    if (!program || !program[0]) {
        // xdg-open without a graphical desktop runs a text browser in our terminal.
        if (!is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY")) return false;
        program = "xdg-open";
    }
    pid_t pid = spawn_opener(program, target);
    if (pid < 0) return false;
    for (int waited = 0; waited < patience_ms; waited += poll_ms) {
        int status;
        pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended < 0 && errno != EINTR) return false;
        sleep_ms(poll_ms);
    }
    remember_running(pid);
    return true;
}

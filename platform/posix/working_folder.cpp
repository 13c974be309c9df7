// The working folder on Linux: the lock is flock on the folder itself, held by a
// descriptor that stays open until the process ends, so no lock file is needed.
#include "platform/working_folder.h"

#include "text/cp437.h"

#include <cassert>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// A copy paused with Ctrl-Z holds the folder as long as it waits in its terminal.
const char *const folder_lock_hint =
    "Si la dejó en pausa con Ctrl-Z, escriba fg en esa ventana.\n"_cp437;

namespace {

int held = -1; // the locked folder's descriptor, or -1

} // namespace

bool lock_working_folder() {
    assert(held < 0);
    // Closed on exec: a pager or an opener started later must not keep the lock alive
    // after the program is gone.
    int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return true;
    if (flock(folder, LOCK_EX | LOCK_NB) == 0) {
        held = folder;
        return true;
    }
    bool taken = errno == EWOULDBLOCK;
    close(folder);
    return !taken;
}

void release_working_folder() {
    if (held >= 0) close(held);
    held = -1;
}

bool working_folder_path(char *path, std::size_t capacity) {
    if (capacity == 0) return false;
    if (getcwd(path, capacity)) return true;
    path[0] = '\0';
    return false;
}

// No archive program here runs what it shows from a temporary folder of its own.
bool working_folder_is_temporary() { return false; }

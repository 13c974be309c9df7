// Folders on Linux: stat, which follows a link to its folder.
#include "platform/folders.h"

#include <sys/stat.h>

bool is_folder(const char *name) {
    struct stat status;
    return stat(name, &status) == 0 && S_ISDIR(status.st_mode);
}

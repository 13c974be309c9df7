// Folders on Windows: the name's attributes, in the command line's character set.
#include "platform/folders.h"

#include <windows.h>

bool is_folder(const char *name) {
    DWORD attributes = GetFileAttributesA(name);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Reading and replacing the program's files with POSIX calls: the replacement is
// written beside the file, flushed (and synced where asked), and renamed over it in one step.
// A folder is told by stat.
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE *open_for_reading(const char *name, ReadFailure &failure) {
    // Without O_NONBLOCK a named pipe would hold the program until someone wrote to it.
    int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)
            failure = ReadFailure::Missing;
        else if (errno == ENXIO || errno == ENODEV) // a socket, a device without its driver
            failure = ReadFailure::NotOrdinary;
        else
            failure = ReadFailure::Unreadable;
        return nullptr;
    }
    struct stat status;
    std::FILE *file   = nullptr;
    bool status_known = fstat(fd, &status) == 0;
    failure           = status_known && !S_ISREG(status.st_mode) ? ReadFailure::NotOrdinary
                                                                 : ReadFailure::Unreadable;
    if (status_known && S_ISREG(status.st_mode) &&
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
        file = fdopen(fd, "r");
    if (!file) close(fd);
    return file;
}

// Both kinds of line end are the line feed here.
bool begin_replacement(Replacement &file, const char *name, LineEnds) {
    file.stream = nullptr;
    file.name   = name;
    int length  = std::snprintf(file.temporary_name, sizeof file.temporary_name, "%s.XXXXXX", name);
    if (length < 0 || length >= static_cast<int>(sizeof file.temporary_name)) return false;
    int fd = mkstemp(file.temporary_name);
    if (fd < 0) return false;
    // mkstemp makes the file private; give it the permissions a plain fopen would.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    file.stream = fdopen(fd, "w");
    if (!file.stream) {
        close(fd);
        unlink(file.temporary_name);
        return false;
    }
    return true;
}

bool finish_replacement(Replacement &file, bool sync_to_disk) {
    bool written = std::ferror(file.stream) == 0;
    written      = std::fflush(file.stream) == 0 && written;
    written      = (!sync_to_disk || fsync(fileno(file.stream)) == 0) && written;
    written      = std::fclose(file.stream) == 0 && written;
    file.stream  = nullptr;
    if (!written || std::rename(file.temporary_name, file.name) != 0) {
        unlink(file.temporary_name);
        return false;
    }
    if (!sync_to_disk) return true;
    // The rename itself reaches the disk with the directory.
    int directory = open(".", O_RDONLY | O_DIRECTORY);
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
    return true;
}

bool abandon_replacement(Replacement &file) {
    bool written = std::ferror(file.stream) == 0;
    written      = std::fflush(file.stream) == 0 && written;
    written      = std::fclose(file.stream) == 0 && written;
    file.stream  = nullptr;
    unlink(file.temporary_name);
    return written;
}

bool rename_over(const char *from, const char *to) { return std::rename(from, to) == 0; }

bool name_is_taken(const char *name) {
    struct stat status;
    return lstat(name, &status) == 0 || errno != ENOENT;
}

TextCharset text_file_charset() { return TextCharset::Utf8; }

bool absolute_path(const char *name, char *path, std::size_t capacity) {
    if (capacity == 0) return false;
    if (getcwd(path, capacity)) {
        std::size_t length = std::strlen(path);
        // The root directory already ends with its slash.
        const char *separator = length > 0 && path[length - 1] == '/' ? "" : "/";
        int written = std::snprintf(path + length, capacity - length, "%s%s", separator, name);
        if (written >= 0 && static_cast<std::size_t>(written) < capacity - length) return true;
    }
    path[0] = '\0';
    return false;
}

// Streams carry their bytes unchanged here already.
void write_bytes_unchanged(std::FILE *) {}

// stat follows a link to its folder.
bool is_folder(const char *name) {
    struct stat status;
    return stat(name, &status) == 0 && S_ISDIR(status.st_mode);
}

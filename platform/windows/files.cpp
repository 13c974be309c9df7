// Reading and replacing the program's files with Windows calls: names, held in UTF-8,
// go through the wide calls; the replacement is written beside the file, flushed to the
// disk, and moved over it in one step. A folder is told by the name's attributes.
#include "platform/files.h"

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

inline constexpr int name_attempts = 100; // temporary names tried before giving up

// `name`, in UTF-8 as the program holds names, for the wide calls; false when it does
// not fit.
bool widen(const char *name, wchar_t (&wide)[MAX_PATH]) {
    return MultiByteToWideChar(CP_UTF8, 0, name, -1, wide, MAX_PATH) > 0;
}

// Why CreateFileW could not open `wide` for reading, from its error.
ReadFailure open_failure(const wchar_t *wide, DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE: return ReadFailure::Missing;
    default: break;
    }
    // A folder does not open as a file either: it is there, but it is no file to read.
    DWORD attributes = GetFileAttributesW(wide);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return ReadFailure::NotOrdinary;
    return ReadFailure::Unreadable;
}

// A C stream over `handle`, which it then owns; null when none could be made, and the
// handle is closed.
std::FILE *stream_over(HANDLE handle, int flags, const char *mode) {
    int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), flags);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE *stream = _fdopen(fd, mode);
    if (!stream) _close(fd);
    return stream;
}

} // namespace

std::FILE *open_for_reading(const char *name, ReadFailure &failure) {
    wchar_t wide[MAX_PATH];
    failure = ReadFailure::Missing; // a name too long for any file
    if (!widen(name, wide)) return nullptr;
    // Every kind of sharing, so that a file held open here never stops a save's move.
    HANDLE handle =
        CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        failure = open_failure(wide, GetLastError());
        return nullptr;
    }
    // A device (NUL, CON, COM1) or a named pipe would wait for, or pour out, data that
    // is no save file.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        failure = ReadFailure::NotOrdinary;
        return nullptr;
    }
    // Bytes as they are: the loader reads either line end itself, and a text-mode
    // stream would end the file at a Ctrl+Z byte.
    failure = ReadFailure::Unreadable;
    return stream_over(handle, _O_RDONLY | _O_BINARY, "rb");
}

bool begin_replacement(Replacement &file, const char *name, LineEnds ends) {
    file.stream = nullptr;
    file.name   = name;
    // A name that no other run is writing at the same moment: the process number and
    // the clock, and the attempt's number when a file of that name is left over.
    unsigned seed = GetCurrentProcessId() * 2654435761u ^ GetTickCount();
    for (unsigned attempt = 0; attempt < name_attempts; attempt++) {
        int length = std::snprintf(file.temporary_name, sizeof file.temporary_name, "%s.%06x", name,
                                   (seed + attempt * 40503u) & 0xFFFFFF);
        wchar_t wide[MAX_PATH];
        if (length < 0 || length >= static_cast<int>(sizeof file.temporary_name) ||
            !widen(file.temporary_name, wide))
            return false;
        HANDLE handle = CreateFileW(wide, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return false;
        }
        // A text-mode stream writes each line feed as a carriage return and a line feed,
        // as Windows text files end their lines.
        bool text = ends == LineEnds::System;
        file.stream =
            stream_over(handle, _O_WRONLY | (text ? _O_TEXT : _O_BINARY), text ? "wt" : "wb");
        if (!file.stream) DeleteFileW(wide);
        return file.stream != nullptr;
    }
    return false;
}

bool finish_replacement(Replacement &file, bool sync_to_disk) {
    bool written  = std::ferror(file.stream) == 0;
    written       = std::fflush(file.stream) == 0 && written;
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file.stream)));
    written       = (!sync_to_disk || FlushFileBuffers(handle)) && written;
    written       = std::fclose(file.stream) == 0 && written;
    file.stream   = nullptr;
    wchar_t temporary[MAX_PATH];
    wchar_t target[MAX_PATH];
    if (!widen(file.temporary_name, temporary)) return false; // it widened when it was made
    // With the write-through flag the move itself is on the disk before the call returns.
    DWORD flags = MOVEFILE_REPLACE_EXISTING | (sync_to_disk ? MOVEFILE_WRITE_THROUGH : 0);
    if (!written || !widen(file.name, target) || !MoveFileExW(temporary, target, flags)) {
        DeleteFileW(temporary);
        return false;
    }
    return true;
}

bool abandon_replacement(Replacement &file) {
    bool written = std::ferror(file.stream) == 0;
    written      = std::fflush(file.stream) == 0 && written;
    written      = std::fclose(file.stream) == 0 && written;
    file.stream  = nullptr;
    wchar_t temporary[MAX_PATH];
    if (widen(file.temporary_name, temporary)) DeleteFileW(temporary);
    return written;
}

bool rename_over(const char *from, const char *to) {
    wchar_t old_name[MAX_PATH];
    wchar_t new_name[MAX_PATH];
    return widen(from, old_name) && widen(to, new_name) &&
           MoveFileExW(old_name, new_name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool name_is_taken(const char *name) {
    wchar_t wide[MAX_PATH];
    if (!widen(name, wide)) return true;
    if (GetFileAttributesW(wide) != INVALID_FILE_ATTRIBUTES) return true;
    DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

TextCharset text_file_charset() { return TextCharset::Latin1; }

bool absolute_path(const char *name, char *path, std::size_t capacity) {
    // Through the wide call: the 8-bit one gives a folder named with a character of no
    // 8-bit code page (Łukasz) a name that is not its own.
    wchar_t wide_name[MAX_PATH];
    wchar_t wide_path[32768];
    DWORD length = widen(name, wide_name)
                       ? GetFullPathNameW(wide_name, sizeof wide_path / sizeof wide_path[0],
                                          wide_path, nullptr)
                       : 0;
    if (length > 0 && length < sizeof wide_path / sizeof wide_path[0] &&
        WideCharToMultiByte(CP_UTF8, 0, wide_path, -1, path, static_cast<int>(capacity), nullptr,
                            nullptr) > 0)
        return true;
    if (capacity > 0) path[0] = '\0';
    return false;
}

void write_bytes_unchanged(std::FILE *stream) { _setmode(_fileno(stream), _O_BINARY); }

// The name's attributes, in the command line's character set.
bool is_folder(const char *name) {
    DWORD attributes = GetFileAttributesA(name);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

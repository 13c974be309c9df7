// The working folder on Windows: a folder cannot be locked, so the lock is the file
// orva3.lck, opened without sharing and deleted by the system when its last handle
// closes, which is when the process ends, however it ends.
#include "platform/working_folder.h"

#include "platform/files.h"

#include <cwchar>
#include <windows.h>

namespace {

inline constexpr wchar_t lock_file_name[] = L"orva3.lck";

HANDLE held = INVALID_HANDLE_VALUE; // the open lock file

// The current folder's full path with a backslash at its end; false when it cannot be
// told.
bool current_folder(wchar_t (&folder)[MAX_PATH + 1]) {
    DWORD length = GetCurrentDirectoryW(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH) return false;
    if (folder[length - 1] != L'\\') {
        folder[length]     = L'\\';
        folder[length + 1] = L'\0';
    }
    return true;
}

} // namespace

const char *const folder_lock_hint = "";

bool lock_working_folder() {
    // The handle stays open: the lock lasts as long as the process.
    held = CreateFileW(lock_file_name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                       nullptr);
    return held != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION;
}

void release_working_folder() {
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    held = INVALID_HANDLE_VALUE;
}

// The full path of "." is the folder's own, without a dot.
bool working_folder_path(char *path, std::size_t capacity) {
    return absolute_path(".", path, capacity);
}

bool working_folder_is_temporary() {
    wchar_t temporary[MAX_PATH + 1];
    wchar_t folder[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH, temporary);
    if (length == 0 || length >= MAX_PATH || !current_folder(folder)) return false;
    // Both in their long forms, so that C:\Users\ANAMAR~1\AppData\Local\Temp\ and the
    // long name of the same folder compare alike.
    wchar_t long_temporary[MAX_PATH + 1];
    wchar_t long_folder[MAX_PATH + 1];
    DWORD temporary_length = GetLongPathNameW(temporary, long_temporary, MAX_PATH);
    DWORD folder_length    = GetLongPathNameW(folder, long_folder, MAX_PATH);
    const wchar_t *t =
        temporary_length > 0 && temporary_length < MAX_PATH ? long_temporary : temporary;
    const wchar_t *f   = folder_length > 0 && folder_length < MAX_PATH ? long_folder : folder;
    std::size_t prefix = std::wcslen(t);
    return std::wcslen(f) >= prefix &&
           CompareStringOrdinal(f, static_cast<int>(prefix), t, static_cast<int>(prefix), TRUE) ==
               CSTR_EQUAL;
}

// Modules on Windows: LoadLibraryExW on the module's full path (never a search of the
// system's folders), with the program's own folder from GetModuleFileNameW. The names are
// UTF-8 in the program and wide in the calls.
#include "platform/modules.h"

#include <cstdio>
#include <windows.h>

const char *const module_file_suffix = ".dll";

namespace {

// The UTF-8 form of `wide` in `out`; false when it does not fit.
bool narrow(const wchar_t *wide, char *out, std::size_t capacity) {
    return WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, static_cast<int>(capacity), nullptr,
                               nullptr) > 0;
}

// Loads `folder`\`file` when it is there, giving its `symbol`; null, with `found` false,
// when there is no such file, and null with `note` saying why when it does not load.
const void *load_from(const wchar_t *folder, const char *file, const char *symbol, bool &found,
                      char *note, std::size_t capacity) {
    wchar_t path[MAX_PATH], wide_file[MAX_PATH];
    found = false;
    if (MultiByteToWideChar(CP_UTF8, 0, file, -1, wide_file, MAX_PATH) <= 0) return nullptr;
    if (_snwprintf(path, MAX_PATH, L"%ls\\%ls", folder, wide_file) < 0) return nullptr;
    path[MAX_PATH - 1] = L'\0';
    found              = GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
    if (!found) return nullptr;
    char shown[3 * MAX_PATH];
    if (!narrow(path, shown, sizeof shown)) shown[0] = '\0';
    HMODULE module = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module) {
        std::snprintf(note, capacity, "%s no se pudo cargar (error %lu)", shown, GetLastError());
        return nullptr;
    }
    FARPROC address = GetProcAddress(module, symbol);
    if (!address) {
        std::snprintf(note, capacity, "%s no tiene %s", shown, symbol);
        return nullptr;
    }
    std::snprintf(note, capacity, "%s", shown);
    return reinterpret_cast<const void *>(address);
}

} // namespace

const void *load_module_symbol(const char *file, const char *symbol, char *note,
                               std::size_t capacity) {
    bool found = false;
    wchar_t folder[MAX_PATH];
    DWORD length = GetEnvironmentVariableW(L"ORVA3_MODULES", folder, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        const void *address      = load_from(folder, file, symbol, found, note, capacity);
        char shown[3 * MAX_PATH] = "ORVA3_MODULES";
        if (!found) {
            narrow(folder, shown, sizeof shown);
            std::snprintf(note, capacity, "no está en %s", shown);
        }
        return address;
    }
    // The Windows program is one .exe: the only place for a module is its own folder.
    length = GetModuleFileNameW(nullptr, folder, MAX_PATH);
    if (length > 0 && length < MAX_PATH)
        for (DWORD i = length; i-- > 0;)
            if (folder[i] == L'\\') {
                folder[i]           = L'\0';
                const void *address = load_from(folder, file, symbol, found, note, capacity);
                if (found) return address;
                break;
            }
    std::snprintf(note, capacity, "no está junto al programa");
    return nullptr;
}

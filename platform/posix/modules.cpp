// Modules on Linux: dlopen, with the program's own folder read from /proc/self/exe.
#include "platform/modules.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

const char *const module_file_suffix = ".so";

namespace {

// Writes the program's folder into `folder`; false when it cannot be told.
bool program_folder(char *folder, std::size_t capacity) {
    ssize_t length = readlink("/proc/self/exe", folder, capacity - 1);
    if (length <= 0) return false;
    folder[length] = '\0';
    char *slash    = std::strrchr(folder, '/');
    if (!slash) return false;
    *slash = '\0';
    return true;
}

// The installed library folder: ORVA3_MODULE_FOLDER under the program's prefix, the
// folder above its own.
bool installed_folder(const char *program, char *folder, std::size_t capacity) {
    const char *slash  = std::strrchr(program, '/');
    std::size_t prefix = slash ? static_cast<std::size_t>(slash - program) : 0;
    int length = std::snprintf(folder, capacity, "%.*s/%s", static_cast<int>(prefix), program,
                               ORVA3_MODULE_FOLDER);
    return length > 0 && static_cast<std::size_t>(length) < capacity;
}

// Loads `folder`/`file` when it is there, giving its `symbol`; null, with `found` false,
// when there is no such file, and null with `note` saying why when it does not load.
const void *load_from(const char *folder, const char *file, const char *symbol, bool &found,
                      char *note, std::size_t capacity) {
    char path[4096];
    int length = std::snprintf(path, sizeof path, "%s/%s", folder, file);
    found = length > 0 && static_cast<std::size_t>(length) < sizeof path && access(path, F_OK) == 0;
    if (!found) return nullptr;
    void *module       = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    void *found_symbol = module ? dlsym(module, symbol) : nullptr;
    if (!found_symbol) {
        const char *error = dlerror();
        std::snprintf(note, capacity, "%s", error ? error : path);
        return nullptr;
    }
    std::snprintf(note, capacity, "%s", path);
    return found_symbol;
}

} // namespace

const void *load_module_symbol(const char *file, const char *symbol, char *note,
                               std::size_t capacity) {
    bool found         = false;
    const char *chosen = std::getenv("ORVA3_MODULES");
    if (chosen && *chosen) {
        const void *address = load_from(chosen, file, symbol, found, note, capacity);
        if (!found) std::snprintf(note, capacity, "no está en %s", chosen);
        return address;
    }
    char beside[4096], installed[4096] = "";
    if (!program_folder(beside, sizeof beside)) {
        std::snprintf(note, capacity, "no se sabe en qué carpeta está el programa");
        return nullptr;
    }
    const void *address = load_from(beside, file, symbol, found, note, capacity);
    if (found) return address;
    if (installed_folder(beside, installed, sizeof installed)) {
        address = load_from(installed, file, symbol, found, note, capacity);
        if (found) return address;
    }
    std::snprintf(note, capacity, "no está junto al programa ni en %s", installed);
    return nullptr;
}

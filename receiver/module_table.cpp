// Loading a module's table through the platform layer, and refusing one of another
// version than the program's.
#include "receiver/module_table.h"

#include "platform/modules.h"

#include <cstdio>

const void *load_module_table(const char *name, const char *symbol, int version, char *reason,
                              std::size_t capacity) {
    char file[64], note[896];
    std::snprintf(file, sizeof file, "%s%s", name, module_file_suffix);
    const void *table = load_module_symbol(file, symbol, note, sizeof note);
    if (!table) {
        std::snprintf(reason, capacity, "falta el módulo %s: %s", file, note);
        return nullptr;
    }
    // Every table begins with its version, whatever follows it.
    int found = *static_cast<const int *>(table);
    if (found != version) {
        std::snprintf(reason, capacity,
                      "el módulo %s es de la versión %d y este programa usa la %d", note, found,
                      version);
        return nullptr;
    }
    reason[0] = '\0';
    return table;
}

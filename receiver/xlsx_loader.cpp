// The program's side of the workbooks: write_workbook passed on to the workbook module,
// which is loaded the first time a workbook is written and then stays; a program that
// never writes one never loads it, nor libxlsxwriter.
#include "receiver/xlsx.h"

#include "platform/modules.h"

#include <cstdio>

namespace {

// The module as the first call found it.
struct LoadedWorkbooks {
    const WorkbookModule *module; // null: no usable module
    char reason[1024];            // why not, for workbook_unavailable_reason
};

LoadedWorkbooks load_workbooks() {
    LoadedWorkbooks loaded = {nullptr, ""};
    char file[64], note[sizeof loaded.reason - 128];
    std::snprintf(file, sizeof file, "%s%s", workbook_module_name, module_file_suffix);
    const void *symbol = load_module_symbol(file, workbook_module_symbol, note, sizeof note);
    const WorkbookModule *module = static_cast<const WorkbookModule *>(symbol);
    if (!module)
        std::snprintf(loaded.reason, sizeof loaded.reason, "falta el módulo %s: %s", file, note);
    else if (module->version != workbook_module_version)
        std::snprintf(loaded.reason, sizeof loaded.reason,
                      "el módulo %s es de la versión %d y este programa usa la %d", note,
                      module->version, workbook_module_version);
    else
        loaded.module = module;
    return loaded;
}

const LoadedWorkbooks &loaded_workbooks() {
    static const LoadedWorkbooks loaded = load_workbooks();
    return loaded;
}

} // namespace

// Every Linux build has a module to look for; the loader tells whether it is there.
bool workbooks_available() { return true; }

const char *workbook_unavailable_reason() { return loaded_workbooks().reason; }

WorkbookFailure write_workbook(const char *path, const WorkbookSheet *sheets, int count) {
    const WorkbookModule *module = loaded_workbooks().module;
    return module ? module->write_workbook(path, sheets, count) : WorkbookFailure::NoModule;
}

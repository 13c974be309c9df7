// The program's side of the workbooks: write_workbook passed on to the workbook module,
// which is loaded the first time a workbook is written and then stays; a program that
// never writes one never loads it, nor libxlsxwriter.
#include "receiver/xlsx.h"

#include "receiver/module_table.h"

namespace {

// The module as the first call found it.
struct LoadedWorkbooks {
    const WorkbookModule *module; // null: no usable module
    char reason[1024];            // why not, for workbook_unavailable_reason
};

LoadedWorkbooks load_workbooks() {
    LoadedWorkbooks loaded = {nullptr, ""};
    loaded.module          = static_cast<const WorkbookModule *>(
        load_module_table(workbook_module_name, workbook_module_symbol, workbook_module_version,
                                   loaded.reason, sizeof loaded.reason));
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

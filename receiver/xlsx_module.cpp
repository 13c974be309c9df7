// The workbook module's entry: the one symbol that orva3-xlsx.so exports, the table of
// its functions. Everything else in the module is hidden, so that the module's calls
// among its own functions never reach the program's functions of the same names.
#include "receiver/xlsx.h"

extern "C" [[gnu::visibility("default")]] const WorkbookModule orva3_workbook_module;

const WorkbookModule orva3_workbook_module = {workbook_module_version, write_workbook};

// Linked into a program (a test build), the module is the program's workbook writer,
// always there.
const char *workbook_unavailable_reason() { return ""; }

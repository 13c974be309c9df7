// The workbooks of a build without libxlsxwriter (the Windows build: Debian has no
// MinGW build of it): none is written, and the caller says so.
#include "receiver/xlsx.h"

bool workbooks_available() { return false; }

WorkbookFailure write_workbook(const char *, const WorkbookSheet *, int) {
    return WorkbookFailure::Unavailable;
}

const char *workbook_unavailable_reason() { return ""; }

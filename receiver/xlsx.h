// Workbooks for a spreadsheet (Office Open XML, .xlsx), made of plain sheets of typed
// cells. The code that writes them (xlsx_libxlsxwriter.cpp) uses nothing else of the
// program: everything it needs comes through this header. It lives in the workbook
// module, orva3-xlsx.so, which the program loads the first time a workbook is written
// (xlsx_loader.cpp), so that nothing else it does maps libxlsxwriter and its libraries.
#pragma once

enum class CellKind {
    Empty,  // no value: the cell stays blank
    Text,   // UTF-8, kept as text whatever it looks like: never a formula, date or number
    Number, // a figure, shown with `decimals` decimals
    Whole,  // a whole number
};

struct WorkbookCell {
    CellKind kind;
    const char *text; // of a Text cell
    double number;    // of a Number or Whole cell
    int decimals;     // of a Number cell, 0 to max_cell_decimals
};

inline constexpr int max_cell_decimals = 6;

// The rows of the sheet being written, which its caller hands over one at a time.
struct SheetRows {
    // Adds the `count` cells at `cells` as the sheet's next row; they need last only
    // for the call. A row that the format cannot hold (past its last row or column, a
    // text longer than a cell takes) fails the workbook.
    void (*put)(SheetRows &rows, const WorkbookCell *cells, int count);
    void *sheet; // the writer's own
};

struct WorkbookSheet {
    const char *name; // ASCII, at most 31 characters
    // Hands every row of the sheet to `rows.put`, in order: first the header row, which
    // stays in view when the sheet is scrolled, then the rest.
    void (*write_rows)(SheetRows &rows, void *context);
    void *context;
};

// Why a workbook was not written.
enum class WorkbookFailure {
    None,          // it was written
    Unavailable,   // this build writes no workbooks
    FileNotMade,   // the file could not be created or written
    TemporaryFile, // no temporary file could be made for the sheets
    TooLarge,      // a row, a column or a text beyond what the format holds
    Library,       // any other failure of the library that writes it
    NoModule,      // the workbook module could not be used: workbook_unavailable_reason
};

// False in a build that writes no workbooks. Whether its module can be loaded is known
// only once a workbook is written.
bool workbooks_available();

// Why the workbook module could not be used, after a write that gave
// WorkbookFailure::NoModule (UTF-8).
const char *workbook_unavailable_reason();

// Writes the workbook `path` (UTF-8) with the `count` sheets of `sheets`, in order,
// calling each sheet's `write_rows` once. The file takes its content only once every
// sheet is whole: when a row fails, the file is left as it was. Returns why it was not
// written, or WorkbookFailure::None.
WorkbookFailure write_workbook(const char *path, const WorkbookSheet *sheets, int count);

// The workbook module's interface: the table that the module exports under the name
// `workbook_module_symbol`. The program uses a table only when its `version` is the
// program's own `workbook_module_version`, which changes with any change to the
// functions or to the types of this header.
constexpr int workbook_module_version = 1;

struct WorkbookModule {
    int version; // first, so that a table of any version can tell its version
    WorkbookFailure (*write_workbook)(const char *path, const WorkbookSheet *sheets, int count);
};

// The module's file name without its system's ending, and the name of its table.
constexpr const char workbook_module_name[]   = "orva3-xlsx";
constexpr const char workbook_module_symbol[] = "orva3_workbook_module";

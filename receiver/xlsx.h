// Workbooks for a spreadsheet (Office Open XML, .xlsx), made of plain sheets of typed
// cells. The code that writes them uses nothing else of the program: everything it
// needs comes through this header, so that it can stand apart from the program.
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
};

// False in a build that writes no workbooks.
bool workbooks_available();

// Writes the workbook `path` (UTF-8) with the `count` sheets of `sheets`, in order,
// calling each sheet's `write_rows` once. The file takes its content only once every
// sheet is whole: when a row fails, the file is left as it was. Returns why it was not
// written, or WorkbookFailure::None.
WorkbookFailure write_workbook(const char *path, const WorkbookSheet *sheets, int count);

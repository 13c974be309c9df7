// Workbooks written with libxlsxwriter, one row at a time: in its constant-memory mode
// each finished row goes to a temporary file, so a table of any length takes the memory
// of one row, and the texts are written inline, each cell its own.
#include "receiver/xlsx.h"

#include <cassert>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

// The sheet being written.
struct SheetState {
    lxw_workbook *workbook;
    lxw_worksheet *worksheet;
    lxw_format *decimal_formats[max_cell_decimals + 1]; // made when first needed
    lxw_row_t next_row;
    lxw_error error; // the first that a row met
};

// The number format "0", "0.0", "0.00", ... of a figure with `decimals` decimals.
lxw_format *decimal_format(SheetState &s, int decimals) {
    assert(decimals >= 0 && decimals <= max_cell_decimals);
    if (!s.decimal_formats[decimals]) {
        char pattern[]                            = "0.000000";
        pattern[decimals == 0 ? 1 : 2 + decimals] = '\0';
        s.decimal_formats[decimals]               = workbook_add_format(s.workbook);
        format_set_num_format(s.decimal_formats[decimals], pattern);
    }
    return s.decimal_formats[decimals];
}

lxw_error write_cell(SheetState &s, lxw_col_t column, const WorkbookCell &cell) {
    lxw_row_t row = s.next_row;
    switch (cell.kind) {
    case CellKind::Empty: return LXW_NO_ERROR;
    case CellKind::Text:
        // An empty text is no value either; the library would refuse it.
        if (cell.text[0] == '\0') return LXW_NO_ERROR;
        return worksheet_write_string(s.worksheet, row, column, cell.text, nullptr);
    case CellKind::Number:
        return worksheet_write_number(s.worksheet, row, column, cell.number,
                                      decimal_format(s, cell.decimals));
    case CellKind::Whole:
        return worksheet_write_number(s.worksheet, row, column, cell.number, nullptr);
    }
    return LXW_NO_ERROR;
}

void put_row(SheetRows &rows, const WorkbookCell *cells, int count) {
    SheetState &s = *static_cast<SheetState *>(rows.sheet);
    if (s.error != LXW_NO_ERROR) return;
    if (s.next_row >= LXW_ROW_MAX || count > LXW_COL_MAX) {
        s.error = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
        return;
    }
    for (int column = 0; column < count && s.error == LXW_NO_ERROR; column++)
        s.error = write_cell(s, static_cast<lxw_col_t>(column), cells[column]);
    s.next_row++;
}

WorkbookFailure failure_of(lxw_error error) {
    switch (error) {
    case LXW_NO_ERROR: return WorkbookFailure::None;
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_CLOSE: return WorkbookFailure::FileNotMade;
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE: return WorkbookFailure::TemporaryFile;
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return WorkbookFailure::TooLarge;
    default: return WorkbookFailure::Library;
    }
}

} // namespace

bool workbooks_available() { return true; }

WorkbookFailure write_workbook(const char *path, const WorkbookSheet *sheets, int count) {
    lxw_workbook_options options = {};
    options.constant_memory      = LXW_TRUE;
    lxw_workbook *workbook       = workbook_new_opt(path, &options);
    if (!workbook) return WorkbookFailure::Library;
    lxw_error error = LXW_NO_ERROR;
    for (int i = 0; i < count && error == LXW_NO_ERROR; i++) {
        SheetState s = {
            workbook, workbook_add_worksheet(workbook, sheets[i].name), {}, 0, LXW_NO_ERROR};
        // In constant-memory mode a sheet without its temporary file has no worksheet.
        if (!s.worksheet) {
            error = LXW_ERROR_CREATING_TMPFILE;
            break;
        }
        worksheet_freeze_panes(s.worksheet, 1, 0);
        SheetRows rows = {put_row, &s};
        sheets[i].write_rows(rows, sheets[i].context);
        error = s.error;
    }
    // The library says in English on standard error why it could not create the file;
    // that it can is seen first, without changing a file that is there.
    std::FILE *file = error == LXW_NO_ERROR ? std::fopen(path, "ab") : nullptr;
    if (error == LXW_NO_ERROR && (!file || std::fclose(file) != 0))
        error = LXW_ERROR_CREATING_XLSX_FILE;
    if (error != LXW_NO_ERROR) {
        // Nothing of it reaches the file.
        lxw_workbook_free(workbook);
        return failure_of(error);
    }
    return failure_of(workbook_close(workbook));
}

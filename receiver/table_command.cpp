// The table command: a row for each sheet that arrives, written as soon as the sheet
// is scored, as CSV or into a workbook; and the codebook that describes its columns.
#include "receiver/table_command.h"

#include "model/sheet.h"
#include "platform/files.h"
#include "receiver/sheets.h"
#include "receiver/table.h"
#include "receiver/xlsx.h"
#include "text/cp437.h"

#include <cassert>
#include <cstdio>
#include <cstring>

namespace {

// Whether every item of the sheet in the answer sheet is answered.
bool sheet_is_complete() {
    int part, item, pass;
    return all_answered(part, item, pass);
}

void write_row(const SheetOrigin &origin, void *context) {
    CsvForm form = *static_cast<CsvForm *>(context);
    write_table_row(stdout, form, origin, sheet_is_complete());
}

// The inputs of a workbook, and the status that reading them gives.
struct WorkbookInputs {
    int count;
    char **files;
    int status;
};

void put_row(const SheetOrigin &origin, void *context) {
    put_table_row(*static_cast<SheetRows *>(context), origin, sheet_is_complete());
}

void put_results_sheet(SheetRows &rows, void *context) {
    WorkbookInputs &inputs = *static_cast<WorkbookInputs *>(context);
    put_table_header(rows);
    inputs.status = read_sheets(inputs.count, inputs.files, "filas", put_row, &rows);
}

void put_codebook_sheet(SheetRows &rows, void *) { put_codebook(rows); }

// Why a workbook was not written, in the words of the error line (code page 437).
const char *failure_reason(WorkbookFailure failure) {
    switch (failure) {
    case WorkbookFailure::None:
    case WorkbookFailure::Unavailable:
    case WorkbookFailure::NoModule: break;
    case WorkbookFailure::FileNotMade: return "no fue posible crear o escribir el archivo"_cp437;
    case WorkbookFailure::TemporaryFile: return "no fue posible crear un archivo temporal"_cp437;
    case WorkbookFailure::TooLarge:
        return "la tabla no cabe en un libro (más de 1.048.576 filas o un texto de más de "
               "32.767 caracteres)"_cp437;
    case WorkbookFailure::Library: return "falló la biblioteca que escribe el libro"_cp437;
    }
    return "";
}

// Whether `name` ends in ".xlsx", in any case.
bool is_workbook_name(const char *name) {
    std::size_t length = std::strlen(name);
    if (length < 5) return false;
    const char *suffix = name + length - 5;
    for (int i = 0; i < 5; i++) {
        char c = suffix[i] >= 'A' && suffix[i] <= 'Z' ? static_cast<char>(suffix[i] - 'A' + 'a')
                                                      : suffix[i];
        if (c != ".xlsx"[i]) return false;
    }
    return true;
}

// Flushes the CSV on standard output; 1, with a message, when it could not be written.
int finish_output() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        write_error_text("ERROR: ¡No fue posible escribir la tabla en la salida estándar!\n"_cp437);
        return 1;
    }
    return 0;
}

} // namespace

int run_table(int count, char **files, CsvForm form) {
    // The table's CR LF and its UTF-8 go out exactly as written.
    write_bytes_unchanged(stdout);
    write_bytes_unchanged(stderr);
    csv_start_file(stdout, form);
    write_table_header(stdout, form);
    int status = read_sheets(count, files, "filas", write_row, &form);
    return finish_output() != 0 ? 1 : status;
}

int run_workbook(int count, char **operands, CsvForm) {
    write_bytes_unchanged(stderr);
    if (!workbooks_available()) {
        write_error_text("orva3: esta versión no puede escribir libros .xlsx; use --tabla "
                         "--excel\n"_cp437);
        return 1;
    }
    assert(count >= 2); // the book and an input, as the command line asks
    const char *book = operands[0];
    // A name without the extension may well be an answer file, which must not be lost.
    if (!is_workbook_name(book)) {
        write_error_text("orva3: el libro de --xlsx debe terminar en .xlsx: "_cp437);
        write_error_name(book);
        write_error_text("\n");
        return 2;
    }
    WorkbookInputs inputs         = {count - 1, operands + 1, 0};
    const WorkbookSheet sheets[2] = {
        {"resultados", put_results_sheet,  &inputs},
        {"codigos",    put_codebook_sheet, nullptr}
    };
    WorkbookFailure failure = write_workbook(book, sheets, 2);
    if (failure == WorkbookFailure::None) return inputs.status;
    write_error_text("ERROR: ¡No fue posible escribir el libro "_cp437);
    write_error_name(book);
    write_error_text(": ");
    if (failure == WorkbookFailure::NoModule)
        write_error_name(workbook_unavailable_reason());
    else
        write_error_text(failure_reason(failure));
    write_error_text("!\n");
    return 1;
}

int run_codebook(int count, char **, CsvForm form) {
    write_bytes_unchanged(stdout);
    write_bytes_unchanged(stderr);
    if (count > 0) {
        write_error_text("orva3: --codigos no lleva archivos\n"_cp437);
        return 2;
    }
    csv_start_file(stdout, form);
    write_codebook(stdout, form);
    return finish_output();
}

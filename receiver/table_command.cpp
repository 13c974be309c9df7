// The table command: a row for each sheet that arrives, written as soon as the sheet
// is scored; and the codebook that describes its columns.
#include "receiver/table_command.h"

#include "model/sheet.h"
#include "output/cp437.h"
#include "platform/files.h"
#include "receiver/sheets.h"
#include "receiver/table.h"

#include <cstdio>

namespace {

void write_row(const SheetOrigin &origin, void *context) {
    CsvForm form = *static_cast<CsvForm *>(context);
    int part, item, pass;
    write_table_row(stdout, form, origin, find_first_unanswered(part, item, pass));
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

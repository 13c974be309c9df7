// The analysis command: every sheet that arrives is screened, added to the sums and
// forgotten; the statistics, the CSV and the report come once the last file is read.
#include "receiver/analysis_command.h"

#include "platform/files.h"
#include "receiver/analysis.h"
#include "receiver/analysis_csv.h"
#include "receiver/analysis_report.h"
#include "receiver/analysis_statistics.h"
#include "receiver/screening.h"
#include "receiver/sheets.h"
#include "text/cp437.h"

#include <cstdio>
#include <cstring>

namespace {

// Large for the stack, and needed once per process.
Analysis analysis;
AnalysisResults results;
Screening screening;

void add_sheet(const SheetOrigin &origin, void *) {
    if (screen_sheet(screening, origin)) add_sheet_to_analysis(analysis);
}

// What the analysis left out, and the doubtful sheets it counts, on standard error.
void report_screening() {
    char line[200];
    if (screening.copies > 0) {
        std::snprintf(
            line, sizeof line,
            CP437_FORMAT("AVISO: El análisis deja fuera %lld hojas repetidas y cuenta la primera "
                         "copia de cada una\n",
                         screening.copies));
        write_error_text(line);
    }
    if (screening.doubtful == 0) return;
    if (screening.without_doubtful)
        std::snprintf(
            line, sizeof line,
            CP437_FORMAT(
                "AVISO: El análisis deja fuera %lld hojas dudosas (%d o más calificaciones "
                "iguales seguidas)\n",
                screening.doubtful, doubtful_run));
    else
        std::snprintf(
            line, sizeof line,
            CP437_FORMAT("AVISO: El análisis cuenta %lld hojas dudosas (%d o más calificaciones "
                         "iguales seguidas); --sin-dudosas las deja fuera\n",
                         screening.doubtful, doubtful_run));
    write_error_text(line);
}

} // namespace

int run_analysis(int count, char **files, CsvForm form) {
    // The CSV's CR LF and its UTF-8 go out exactly as written.
    write_bytes_unchanged(stdout);
    write_bytes_unchanged(stderr);
    bool without_doubtful = count > 0 && std::strcmp(files[0], without_doubtful_option) == 0;
    if (without_doubtful) {
        files++;
        count--;
    }
    start_analysis(analysis);
    start_screening(screening, without_doubtful);
    int status = read_sheets(count, files, "hojas", add_sheet, nullptr);
    report_screening();
    compute_results(analysis, results);
    write_analysis_csv(stdout, form, analysis, results);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        write_error_text(
            "ERROR: ¡No fue posible escribir el análisis en la salida estándar!\n"_cp437);
        status = 1;
    }
    // A report of nothing would only replace the last one that said something.
    if (screening.read == 0) {
        write_error_text("ERROR: Ninguna hoja de respuestas se pudo leer; no se escribe el "
                         "informe "_cp437);
        write_error_text(analysis_report_name);
        write_error_text("\n");
        return 1;
    }
    bool written = write_analysis_report(analysis, results, screening);
    write_error_text(written ? "AVISO: El informe del análisis está en el archivo "_cp437
                             : "ERROR: ¡No fue posible escribir el informe "_cp437);
    write_error_text(analysis_report_name);
    write_error_text(written ? "\n" : "!\n");
    return written ? status : 1;
}

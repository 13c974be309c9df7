// The analysis command: every sheet that arrives is added to the sums and forgotten;
// the statistics, the CSV and the report come once the last file is read.
#include "receiver/analysis_command.h"

#include "output/cp437.h"
#include "platform/files.h"
#include "receiver/analysis.h"
#include "receiver/analysis_csv.h"
#include "receiver/analysis_report.h"
#include "receiver/analysis_statistics.h"
#include "receiver/sheets.h"

#include <cstdio>

namespace {

// Large for the stack, and needed once per process.
Analysis analysis;
AnalysisResults results;

void add_sheet(const SheetOrigin &, void *) { add_sheet_to_analysis(analysis); }

} // namespace

int run_analysis(int count, char **files, CsvForm form) {
    // The CSV's CR LF and its UTF-8 go out exactly as written.
    write_bytes_unchanged(stdout);
    write_bytes_unchanged(stderr);
    start_analysis(analysis);
    int status = read_sheets(count, files, add_sheet, nullptr);
    compute_results(analysis, results);
    write_analysis_csv(stdout, form, analysis, results);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        write_error_text(
            "ERROR: ¡No fue posible escribir el análisis en la salida estándar!\n"_cp437);
        status = 1;
    }
    bool written = write_analysis_report(analysis, results);
    write_error_text(written ? "AVISO: El informe del análisis está en el archivo "_cp437
                             : "ERROR: ¡No fue posible escribir el informe "_cp437);
    write_error_text(analysis_report_name);
    write_error_text(written ? "\n" : "!\n");
    return written ? status : 1;
}

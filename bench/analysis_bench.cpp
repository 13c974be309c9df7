// Benchmarks of the item analysis: the built program analysing 10,000 save files of
// generated answers in one call on two processors, with its peak memory beside that of
// a call on 1,000 of them and the time that R's psych takes for the same figures from
// the table of the same files; and, inside the process, one sheet's pass and the
// outputs of the whole.
#include "bench/support.h"

#include "model/state.h"
#include "receiver/analysis.h"
#include "receiver/analysis_csv.h"
#include "receiver/analysis_report.h"
#include "receiver/analysis_statistics.h"
#include "receiver/screening.h"
#include "savefile/savefile.h"
#include "tests/analysis/sheet_model.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

char program[]          = ORVA3_PROGRAM;
char analysis_option[]  = "--analisis";
char table_option[]     = "--tabla";
char codes_option[]     = "--codigos";
char env_program[]      = "/usr/bin/env";
char rscript[]          = "Rscript";
char r_script[]         = ORVA3_ANALYSIS_IN_R;
char table_csv[]        = "tabla.csv";
char codes_csv[]        = "codigos.csv";
char *const no_env[]    = {nullptr};
constexpr unsigned seed = 20;

Analysis analysis;
AnalysisResults results;
Screening screening;

// Writes persons 0..count-1 of the answer model as save files in the working
// directory; returns their names.
std::vector<std::string> write_model_save_files(int count) {
    std::vector<std::string> names;
    for (int n = 0; n < count; n++) {
        generate_model_sheet(seed, n);
        char name[32];
        std::snprintf(name, sizeof name, "h%05d.sav", n);
        std::FILE *file = std::fopen(name, "w");
        write_answers(file, false);
        std::fclose(file);
        names.push_back(name);
    }
    return names;
}

std::vector<char *> command_on(char *option, std::vector<std::string> &names) {
    std::vector<char *> argv = {program, option};
    for (std::string &name : names)
        argv.push_back(name.data());
    argv.push_back(nullptr);
    return argv;
}

// Keeps this process, and the programs it starts, on the first two processors that it
// may use; `before` receives the set to give back.
void use_two_processors(cpu_set_t &before) {
    sched_getaffinity(0, sizeof before, &before);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; cpu++)
        if (CPU_ISSET(cpu, &before)) {
            CPU_SET(cpu, &two);
            taken++;
        }
    sched_setaffinity(0, sizeof two, &two);
}

// The seconds that R's psych takes for the analysis's figures from the table of the
// files `names` (bench/analysis_in_r.R), or -1 when it did not run.
double seconds_in_r(std::vector<std::string> &names) {
    std::vector<char *> table = command_on(table_option, names);
    char *codes[]             = {program, codes_option, nullptr};
    char *r[]                 = {env_program, rscript, r_script, table_csv, codes_csv, nullptr};
    if (run_process(table.data(), no_env, "/dev/null", nullptr, table_csv) != 0 ||
        run_process(codes, no_env, "/dev/null", nullptr, codes_csv) != 0 ||
        // R finds its library through the environment.
        run_process(r, environ, "/dev/null", nullptr, "r.txt") != 0)
        return -1;
    std::FILE *file = std::fopen("r.txt", "r");
    double seconds  = -1;
    if (file) {
        if (std::fscanf(file, "%lf", &seconds) != 1) seconds = -1;
        std::fclose(file);
    }
    return seconds;
}

// One call of the program on 10,000 save files (one in eight incomplete), its CSV
// written to a file on the disk and its report beside it, on two processors. Counters:
// "peak_KiB" is that call's peak resident memory, "peak_KiB_1000" the same for a call on
// the first 1,000 files (the two stay alike when no sheet is kept); "R_s" the seconds
// that R's psych takes for the same figures from the table of the 10,000 files, on the
// same two processors.
void BM_AnalysisOfFiles(benchmark::State &state) {
    reset_program_state();
    enter_scratch_directory();
    std::vector<std::string> names = write_model_save_files(10000);
    std::vector<char *> argv       = command_on(analysis_option, names);
    cpu_set_t processors;
    use_two_processors(processors);
    for (auto _ : state)
        if (run_process(argv.data(), no_env, "/dev/null", nullptr, "analisis.csv") != 0) {
            state.SkipWithError("orva3 --analisis did not exit with status 0");
            break;
        }
    state.counters["files"] = 10000;
    state.counters["peak_KiB"] =
        static_cast<double>(measured_peak_kib(argv.data(), "/dev/null", no_env));
    std::vector<std::string> first(names.begin(), names.begin() + 1000);
    std::vector<char *> few = command_on(analysis_option, first);
    state.counters["peak_KiB_1000"] =
        static_cast<double>(measured_peak_kib(few.data(), "/dev/null", no_env));
    double r_seconds = seconds_in_r(names);
    if (r_seconds < 0) state.SkipWithError("R's psych did not run (r-base-core, r-cran-psych)");
    state.counters["R_s"] = r_seconds;
    sched_setaffinity(0, sizeof processors, &processors);
    leave_scratch_directory();
}
BENCHMARK(BM_AnalysisOfFiles)->UseRealTime()->Unit(benchmark::kMillisecond);

// One sheet added to the sums of the 56 scales and times.
void BM_AnalysisSheet(benchmark::State &state) {
    reset_program_state();
    generate_model_sheet(seed, 0);
    start_analysis(analysis);
    for (auto _ : state)
        add_sheet_to_analysis(analysis);
    benchmark::DoNotOptimize(analysis.sums[0][0].sheets);
}
BENCHMARK(BM_AnalysisSheet)->Unit(benchmark::kMicrosecond);

// What comes once the sheets are read: the statistics, the CSV and the report's page,
// both written to /dev/null.
void BM_AnalysisOutputs(benchmark::State &state) {
    reset_program_state();
    start_analysis(analysis);
    start_screening(screening, false);
    SheetOrigin origin = {"h.sav", "", "", "", 0, true};
    for (int n = 0; n < 1000; n++) {
        generate_model_sheet(seed, n);
        if (screen_sheet(screening, origin)) add_sheet_to_analysis(analysis);
    }
    std::FILE *sink = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        compute_results(analysis, results);
        write_analysis_csv(sink, CsvForm::Standard, analysis, results);
        write_analysis_page(sink, analysis, results, screening);
    }
    std::fclose(sink);
}
BENCHMARK(BM_AnalysisOutputs)->Unit(benchmark::kMillisecond);

} // namespace

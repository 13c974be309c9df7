// Benchmarks of the table of many answer files: the built program scoring 10,000 files
// in one call, as the results address would run it, into a CSV and into a workbook,
// with its peak memory beside that of a call on 100 files; and the work of one row
// inside the process.
#include "bench/support.h"

#include "delivery/mailto.h"
#include "model/bank.h"
#include "model/sheet.h"
#include "model/state.h"
#include "receiver/answer_file.h"
#include "receiver/table.h"
#include "savefile/savefile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

char program[]       = ORVA3_PROGRAM;
char table_option[]  = "--tabla";
char book_option[]   = "--xlsx";
char book_name[]     = "tabla.xlsx";
char *const no_env[] = {nullptr};

// Writes `count` answer files of full sheets into the working directory, each with
// ratings of its own: save files, or with `bodies` the odd ones as the percent-encoded
// body of the results e-mail. Returns their names.
std::vector<std::string> write_answer_files(int count, bool bodies) {
    std::vector<std::string> names;
    char encoded[mail_body_size];
    for (int n = 0; n < count; n++) {
        fill_answer_sheet(false);
        for (int i = 0; i < statement_count; i++)
            answer_sheet.ratings[i] = {(i + n) % rating_count + 1, (i * n + 3) % rating_count + 1};
        char name[32];
        bool body = bodies && n % 2 == 1;
        std::snprintf(name, sizeof name, body ? "h%05d.txt" : "h%05d.sav", n);
        std::FILE *file = std::fopen(name, "w");
        if (!body) {
            write_answers(file, false);
        } else {
            compose_mail_body(encoded);
            std::fputs(encoded, file);
        }
        std::fclose(file);
        names.push_back(name);
    }
    return names;
}

// The program with the options of `command` and the names, as its command line.
std::vector<char *> table_command(std::vector<std::string> &names, std::vector<char *> argv) {
    for (std::string &name : names)
        argv.push_back(name.data());
    argv.push_back(nullptr);
    return argv;
}

// One call of the program in `command` (its options, before the names) on 10,000
// files (save files, or with `bodies` half of them mail bodies), its standard output
// to `output`; `whole` tells whether what it wrote holds every row. Counters:
// "peak_KiB" is that call's peak resident memory, "peak_KiB_100" the same for a call on
// the first 100 files; the two stay alike when no row is kept.
void run_on_answer_files(benchmark::State &state, const std::vector<char *> &command, bool bodies,
                         const char *output, bool (*whole)()) {
    reset_program_state();
    enter_scratch_directory();
    std::vector<std::string> names = write_answer_files(10000, bodies);
    std::vector<char *> argv       = table_command(names, command);
    for (auto _ : state)
        if (run_process(argv.data(), no_env, "/dev/null", nullptr, output) != 0) {
            state.SkipWithError("the program did not exit with status 0");
            break;
        }
    if (!whole()) state.SkipWithError("not every row was written");
    state.counters["files"] = 10000;
    state.counters["peak_KiB"] =
        static_cast<double>(measured_peak_kib(argv.data(), "/dev/null", no_env));
    std::vector<std::string> first(names.begin(), names.begin() + 100);
    std::vector<char *> few = table_command(first, command);
    state.counters["peak_KiB_100"] =
        static_cast<double>(measured_peak_kib(few.data(), "/dev/null", no_env));
    leave_scratch_directory();
}

// The table written to a file on the disk.
void BM_TableOfFiles(benchmark::State &state) {
    run_on_answer_files(state, {program, table_option}, state.range(0) != 0, "tabla.csv",
                        [] { return lines_in("tabla.csv") == 10001; });
}
BENCHMARK(BM_TableOfFiles)
    ->ArgName("bodies")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same into a workbook (`orva3 --xlsx`): the rows go out one at a time, so the
// memory stays that of one row.
void BM_WorkbookOfFiles(benchmark::State &state) {
    run_on_answer_files(state, {program, book_option, book_name}, true, "/dev/null", [] {
        std::error_code error;
        return std::filesystem::file_size(book_name, error) > 10000 * 100; // a row's share
    });
}
BENCHMARK(BM_WorkbookOfFiles)->UseRealTime()->Unit(benchmark::kMillisecond);

// The work of one file inside the process: the encoded mail body of a full sheet
// decoded, loaded, scored and written as a row to /dev/null.
void BM_TableRow(benchmark::State &state) {
    reset_program_state();
    fill_answer_sheet(false);
    char body[mail_body_size];
    compose_mail_body(body);
    std::string bytes = body;
    std::FILE *sink   = std::fopen("/dev/null", "w");
    AnswerFileText text;
    SheetOrigin origin = {"h00001.txt", "", "", "", 0, true, 1};
    LineEndEllipses ellipses;
    for (auto _ : state) {
        std::string copy = bytes; // decoding works in place
        decode_answer_file(copy.data(), copy.size(), text, ellipses);
        load_answers_from_memory(text.bytes, text.length);
        write_table_row(sink, CsvForm::Standard, origin, true);
    }
    std::fclose(sink);
}
BENCHMARK(BM_TableRow)->Unit(benchmark::kMicrosecond);

} // namespace

// Benchmarks of the program's work inside one process, on a full answer sheet: the
// autosave after every answer, the two report forms and a whole delivery of the results.
#include "bench/support.h"

#include "interview/driver.h"
#include "model/state.h"
#include "platform/files.h"
#include "report/report.h"
#include "savefile/savefile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// One autosave as the interview makes it: a temporary file beside orva3.sav, written,
// synced with its directory and renamed. `longest` (the argument) fills every typed answer
// to its 509 characters, the largest save there is.
void BM_Autosave(benchmark::State &state) {
    reset_program_state();
    fill_answer_sheet(state.range(0) != 0);
    enter_scratch_directory();
    for (auto _ : state)
        if (!save_answers()) {
            state.SkipWithError("save_answers failed");
            break;
        }
    leave_scratch_directory();
}
BENCHMARK(BM_Autosave)->ArgName("longest")->Arg(0)->Arg(1)->UseRealTime();

// The same autosave without its two fsync calls: what is left is its cost apart from the
// disk, and the difference from BM_Autosave is the sync.
void BM_AutosaveWithoutSync(benchmark::State &state) {
    reset_program_state();
    fill_answer_sheet(state.range(0) != 0);
    enter_scratch_directory();
    for (auto _ : state) {
        Replacement file;
        if (!begin_replacement(file, save_file_name, LineEnds::System)) {
            state.SkipWithError("no temporary file");
            break;
        }
        write_answers(file.stream, false);
        bool closed = std::fclose(file.stream) == 0;
        if (!closed || std::rename(file.temporary_name, save_file_name) != 0) {
            state.SkipWithError("the save could not be written");
            break;
        }
    }
    leave_scratch_directory();
}
BENCHMARK(BM_AutosaveWithoutSync)->ArgName("longest")->Arg(0)->Arg(1)->UseRealTime();

// The save's formatting alone, into a stream that goes nowhere.
void BM_WriteAnswers(benchmark::State &state) {
    reset_program_state();
    fill_answer_sheet(state.range(0) != 0);
    std::FILE *sink = std::fopen("/dev/null", "w");
    for (auto _ : state)
        write_answers(sink, false);
    std::fclose(sink);
}
BENCHMARK(BM_WriteAnswers)->ArgName("longest")->Arg(0)->Arg(1);

// A writer in the text report's form (Latin-1) or the HTML report's, on `sink`.
Writer report_writer(bool html, std::FILE *sink) {
    return {sink, html ? OutputForm::html : OutputForm::text,
            html ? CharacterSet::cp437 : CharacterSet::latin1};
}

// The whole report in one form, written to /dev/null as delivery writes it to its file;
// the counter "bytes" is the size of the report written.
void BM_WriteReport(benchmark::State &state, bool html) {
    fill_answer_sheet(false);
    std::FILE *measure = std::tmpfile();
    reset_program_state();
    write_report(report_writer(html, measure));
    state.counters["bytes"] = static_cast<double>(std::ftell(measure));
    std::fclose(measure);

    std::FILE *sink = std::fopen("/dev/null", "w");
    for (auto _ : state)
        write_report(report_writer(html, sink));
    std::fclose(sink);
}
BENCHMARK_CAPTURE(BM_WriteReport, text, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WriteReport, html, true)->Unit(benchmark::kMicrosecond);

// A whole delivery in a scratch directory: both report files, the synced last save and
// the two opener calls (the HTML report, then the mailto: address), with `opener` as
// the opener: /bin/true, or a statically linked program that does nothing. Without an
// opener there is no desktop, so that the program starts nothing and the difference is
// what the opener calls cost. Each variant sets the variables it needs; nothing else in
// this binary reads them.
void BM_DeliverResults(benchmark::State &state, const char *opener) {
    if (opener) {
        setenv("ORVA3_OPENER", opener, 1);
    } else {
        unsetenv("ORVA3_OPENER");
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    reset_program_state();
    fill_answer_sheet(false);
    enter_scratch_directory();
    silence_console();
    for (auto _ : state)
        finish_test();
    restore_console();
    if (access("orva3.htm", F_OK) != 0 || access("orva3.txt", F_OK) != 0)
        state.SkipWithError("the reports were not written");
    leave_scratch_directory();
}
BENCHMARK_CAPTURE(BM_DeliverResults, opener_true, "/bin/true")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeliverResults, opener_static, ORVA3_NOOP_OPENER)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeliverResults, no_desktop, nullptr)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

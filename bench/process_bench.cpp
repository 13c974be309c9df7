// Benchmarks of whole processes: the program's start-up to its first prompt, a complete
// scripted session with its peak memory, and the opener calls that a delivery makes.
#include "bench/support.h"

#include "platform/opener.h"
#include "savefile/savefile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

char program[]      = ORVA3_PROGRAM;
char do_nothing[]   = "/bin/true";
char raw_console[]  = "ORVA3_CONSOLE=cp437";
char quiet_opener[] = "ORVA3_OPENER=/bin/true";
// Environments of their own, so that nothing of the user's desktop reaches the program.
char *const no_environment[]      = {nullptr};
char *const startup_environment[] = {raw_console, nullptr};
char *const session_environment[] = {raw_console, quiet_opener, nullptr};

// The built program with no input at all, in an empty directory: it prints the banner
// and the first question, finds the end of its input and exits.
void BM_StartupToFirstPrompt(benchmark::State &state) {
    char *argv[] = {program, nullptr};
    enter_scratch_directory();
    for (auto _ : state)
        if (run_process(argv, startup_environment, "/dev/null", nullptr) != 0) {
            state.SkipWithError("orva3 did not exit with status 0");
            break;
        }
    leave_scratch_directory();
}
BENCHMARK(BM_StartupToFirstPrompt)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A complete session from an empty directory: every answer filled by "~/4", "final" for
// the results (reports, two opener calls, last save), then the end of input. The counter
// "peak_KiB" is the session's peak resident memory; "floor_KiB" is /bin/true's, measured
// the same way, the least any program shows by this measure.
void BM_ScriptedSession(benchmark::State &state) {
    char *argv[] = {program, nullptr};
    enter_scratch_directory();
    std::FILE *script = std::fopen("session.in", "w");
    std::fputs("~/4\nfinal\n", script);
    std::fclose(script);
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(save_file_name);
        state.ResumeTiming();
        if (run_process(argv, session_environment, "session.in", nullptr) != 0) {
            state.SkipWithError("orva3 did not exit with status 0");
            break;
        }
    }
    std::remove(save_file_name);
    std::remove("orva3.htm");
    char *nothing[] = {do_nothing, nullptr};
    long peak       = measured_peak_kib(argv, "session.in", session_environment);
    long floor      = measured_peak_kib(nothing, "/dev/null", no_environment);
    if (peak < 0 || floor < 0 || access("orva3.htm", F_OK) != 0)
        state.SkipWithError("the measured session did not reach its results");
    state.counters["peak_KiB"]  = static_cast<double>(peak);
    state.counters["floor_KiB"] = static_cast<double>(floor);
    leave_scratch_directory();
}
BENCHMARK(BM_ScriptedSession)->UseRealTime()->Unit(benchmark::kMillisecond);

// Starting and reaping one process that does nothing: the process start that each of a
// delivery's two opener calls contains.
void BM_ProcessStart(benchmark::State &state) {
    char *argv[] = {do_nothing, nullptr};
    for (auto _ : state)
        if (run_process(argv, no_environment, "/dev/null", nullptr) != 0) {
            state.SkipWithError("/bin/true failed");
            break;
        }
}
BENCHMARK(BM_ProcessStart)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The program's own opener call with /bin/true as the opener: the process start and the
// wait for the opener's end.
void BM_OpenWithDesktop(benchmark::State &state) {
    setenv("ORVA3_OPENER", do_nothing, 1);
    for (auto _ : state)
        if (!open_with_desktop("orva3.htm")) {
            state.SkipWithError("the opener call failed");
            break;
        }
}
BENCHMARK(BM_OpenWithDesktop)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

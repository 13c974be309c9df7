// Benchmarks of whole processes: the program's start-up to its first prompt and to the
// question bank's listing, beside a bare process started the same way; a complete
// scripted session with its peak memory; and the opener calls that a delivery makes.
// The start-up to the listing and the session run twice: the person's program (the
// Linux archive's, linked statically) and the .deb's, which loads the mail module.
#include "bench/support.h"

#include "platform/opener.h"
#include "savefile/savefile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

char program[]        = ORVA3_PROGRAM;
char person_program[] = ORVA3_PERSON_PROGRAM;
char do_nothing[]     = "/bin/true";
char no_such_file[]   = "no-existe.sav";
// ORDER: the argument of the benchmarks that run either program.
char *const programs[] = {person_program, program};
char raw_console[]     = "ORVA3_CONSOLE=cp437";
char quiet_opener[]    = "ORVA3_OPENER=/bin/true";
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

// The time of one run of `argv` to its end, standard output on /dev/null; negative
// when it failed.
double seconds_of_run(char *const argv[], char *const envp[]) {
    auto start = std::chrono::steady_clock::now();
    if (run_process(argv, envp, "/dev/null", nullptr) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The program named on the command line of a file that cannot be opened: it lists the
// whole question bank and ends. Each iteration also starts /bin/true, the bare process,
// the same way; the time shown is the program's, the counter "bare_us" the bare
// process's and "times_bare" the program's time over it.
void BM_StartupToListing(benchmark::State &state) {
    char *argv[]    = {programs[state.range(0)], no_such_file, nullptr};
    char *nothing[] = {do_nothing, nullptr};
    enter_scratch_directory();
    double listing = 0, bare = 0;
    for (auto _ : state) {
        double once = seconds_of_run(argv, startup_environment);
        double none = seconds_of_run(nothing, no_environment);
        if (once < 0 || none < 0) {
            state.SkipWithError("the program or /bin/true did not exit with status 0");
            break;
        }
        state.SetIterationTime(once);
        listing += once;
        bare += none;
    }
    leave_scratch_directory();
    double runs                  = static_cast<double>(state.iterations());
    state.counters["bare_us"]    = bare / runs * 1e6;
    state.counters["times_bare"] = bare > 0 ? listing / bare : 0;
}
BENCHMARK(BM_StartupToListing)
    ->ArgName("deb")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A complete session from an empty directory: every answer filled by "~/4", "final" for
// the results (reports, two opener calls, last save), then the end of input. The counter
// "peak_KiB" is the session's peak resident memory; "floor_KiB" is /bin/true's, measured
// the same way, the least any program shows by this measure.
void BM_ScriptedSession(benchmark::State &state) {
    char *argv[] = {programs[state.range(0)], nullptr};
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
BENCHMARK(BM_ScriptedSession)
    ->ArgName("deb")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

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

// The benchmark program: Google Benchmark's runner, or, when started with
// peak_helper_flag, the helper that measures the peak memory of one program run.
//
// The helper exists because a child's ru_maxrss starts from what its parent had resident:
// the kernel carries the pages that fork copied (with posix_spawn, the parent's whole
// high-water mark) into the exec'd program's figure. Measured from this process, which
// holds the benchmark library and its results, the figure would be this process's size.
// The helper is this binary started afresh, whose few copied pages stay below the
// smallest program's own.
#include "bench/support.h"

#include <benchmark/benchmark.h>

#include <cstring>

int main(int argc, char **argv) {
    if (argc >= 4 && std::strcmp(argv[1], peak_helper_flag) == 0)
        return report_peak_kib(argv[2], argv + 3);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

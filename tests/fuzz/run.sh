#!/usr/bin/env bash
# Builds and runs the libFuzzer targets of this folder (see load_answers_fuzz.cpp,
# interview_fuzz.cpp, answer_file_fuzz.cpp and mail_fuzz.cpp). The main build uses g++, so the targets get a clang build of
# their own, configured from the same CMakeLists.txt with -DORVA3_FUZZ=ON.
#
#   run.sh build SOURCE_DIR FUZZ_BUILD_DIR
#       configures FUZZ_BUILD_DIR with clang++ and builds fuzz_load_answers,
#       fuzz_interview, fuzz_answer_file and fuzz_mail in it
#   run.sh run SOURCE_DIR FUZZ_BUILD_DIR TARGET SECONDS
#       runs fuzz_TARGET for SECONDS with the dictionary TARGET.dict, on a copy of
#       corpus/TARGET (the checked-in seeds stay as they are). A crash, an input that
#       runs past 10 s, a sanitizer report, a leak or a failed check of the target fails
#       the run; the input that did it is kept in FUZZ_BUILD_DIR/artifacts/ and shown,
#       and `FUZZ_BUILD_DIR/fuzz_TARGET FILE` runs it again.
#
# Exits with 77 (reported as skipped) when clang++ or libFuzzer is missing
# (.ci/install-deps installs them: clang, libclang-rt-dev). ORVA3_FUZZ_CXX names another
# clang++.
set -u
mode=$1
source_dir=$(realpath "$2")
build_dir=$3
here=$(dirname "$(realpath "$0")")
cxx=${ORVA3_FUZZ_CXX:-clang++}

# True when $cxx links a libFuzzer target with both sanitizers.
fuzzer_toolchain_works() {
    command -v "$cxx" > /dev/null 2>&1 || return 1
    local probe
    probe=$(mktemp -d)
    printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
        'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *, std::size_t) { return 0; }' \
        > "$probe/probe.cpp"
    "$cxx" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" > /dev/null 2>&1
    local status=$?
    rm -rf "$probe"
    return $status
}

skip() {
    echo "SKIPPED: $1"
    exit 77
}

case $mode in
build)
    fuzzer_toolchain_works || skip "$cxx with libFuzzer and the sanitizers is not available"
    cmake -S "$source_dir" -B "$build_dir" -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DORVA3_FUZZ=ON > "$build_dir.configure.log" 2>&1 ||
        { cat "$build_dir.configure.log"; exit 1; }
    cmake --build "$build_dir" --target fuzz_load_answers fuzz_interview fuzz_answer_file fuzz_mail -j "$(nproc 2> /dev/null || echo 2)"
    ;;
run)
    target=$4
    seconds=$5
    program=$build_dir/fuzz_$target
    if [ ! -x "$program" ]; then
        fuzzer_toolchain_works || skip "$cxx with libFuzzer and the sanitizers is not available"
        echo "$program is missing: the fuzz.build test builds it"
        exit 1
    fi
    # The inputs' working directories in memory when possible: the program syncs each save.
    if [ -d /dev/shm ] && [ -w /dev/shm ]; then
        work=$(mktemp -d -p /dev/shm)
    else
        work=$(mktemp -d)
    fi
    trap 'rm -rf "$work"' EXIT
    mkdir "$work/corpus" "$work/tmp"
    artifacts=$build_dir/artifacts
    mkdir -p "$artifacts"
    rm -f "$artifacts/$target"-*

    # libFuzzer adds what it finds to the first folder and only reads the seeds.
    TMPDIR=$work/tmp \
        ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1 \
        UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
        -print_final_stats=1 -dict="$here/$target.dict" -artifact_prefix="$artifacts/$target-" \
        "$work/corpus" "$here/corpus/$target" > "$work/log" 2>&1
    status=$?
    if [ $status -eq 0 ]; then
        grep -E '^(#[0-9]+ +DONE|Done [0-9]+ runs|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/log"
        echo "fuzz_$target: $(ls "$work/corpus" | wc -l) new inputs found, no failure in $seconds s"
        exit 0
    fi
    echo "fuzz_$target failed (status $status):"
    grep -v -E '^#[0-9]+ ' "$work/log" | tail -n 80
    for input in "$artifacts/$target"-*; do
        [ -f "$input" ] || continue
        echo "input kept in $input ($(stat -c %s "$input") bytes), first bytes:"
        head -c 512 "$input" | od -A d -c | head -n 20
    done
    exit 1
    ;;
*)
    echo "usage: $0 build SOURCE_DIR FUZZ_BUILD_DIR | run SOURCE_DIR FUZZ_BUILD_DIR TARGET SECONDS" >&2
    exit 2
    ;;
esac

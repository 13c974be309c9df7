#!/usr/bin/env bash
# Cross-builds the Windows programs that the tests run under Wine: orva3.exe, the unit
# tests, the recording opener, the file locker and the recording MAPI32.DLLs, with
# Debian's MinGW-w64 and the repository's toolchain file. Exit 77 (skipped) when the cross compiler is not installed.
#   build.sh CMAKE SOURCE_DIR BUILD_DIR
set -u
cmake=$1
source_dir=$2
build_dir=$3
if ! command -v x86_64-w64-mingw32-g++-posix > /dev/null; then
    echo "x86_64-w64-mingw32-g++-posix is not installed (g++-mingw-w64-x86-64-posix)"
    exit 77
fi
# Configured on every run: a build tree made before a target was added would not know it
# when asked for several targets at once.
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    "$cmake" -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" || exit 1
else
    "$cmake" "$build_dir" > /dev/null || exit 1
fi
"$cmake" --build "$build_dir" --target orva3 unit_tests recording_opener file_locker \
    recording_mapi failing_mapi -j2

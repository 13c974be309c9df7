#!/usr/bin/env bash
# Runs the unit tests cross-built for Windows under Wine, in a directory of their own:
# first with redirected streams, then those that need a console window inside a Wine
# console in a pseudo-terminal (console_session.py), since without a display Wine can
# make no window of its own. Exit 77 (skipped) without Wine or the Windows build.
#   unit.sh UNIT_TESTS_EXE   (ORVA3_TEST_WINE names Wine's loader)
set -u
tests=$1
wine=${ORVA3_TEST_WINE:-}
here=$(dirname "$(realpath "$0")")
if [ ! -x "$wine" ] || [ ! -f "$tests" ]; then
    echo "no Wine at '$wine', or no Windows build at $tests"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export ORVA3_CONSOLE=cp437
# Wine gives Windows file names in any language only under a UTF-8 locale.
export LC_ALL=C.UTF-8
"$wine" "$tests" --gtest_brief=1 --gtest_filter=-ConsoleWindow.* < /dev/null
redirected=$?
timeout 300 python3 "$here/console_session.py" - -- \
    "$wine" "$tests" --gtest_color=no --gtest_filter=ConsoleWindow.* > console.out
in_console=$?
# The console tests must have run, not skipped for want of a window.
if [ $in_console -ne 0 ] || ! grep -q '^\[  PASSED  \]' console.out || grep -q SKIPPED console.out; then
    cat console.out
    in_console=1
fi
[ $redirected -eq 0 ] && [ $in_console -eq 0 ]

#!/usr/bin/env bash
# Exit statuses that the person or a script relies on: a usage or version that could
# not be written (a full disk: /dev/full) is a failure, as a table that could not be;
# and `make run` ends quietly when the program ends with the status of Ctrl-C, 130,
# while any other failure of the program is still make's failure.
set -u
program=$(realpath "$1")
source_dir=$(realpath "$2")
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for option in --help --version; do
    "$program" "$option" > /dev/full 2> "$work/err"
    status=$?
    [ "$status" -eq 1 ] || fail "$option to a full disk ended with $status, not 1"
    expected='orva3: no fue posible escribir en la salida estándar.'
    [ "$(cat "$work/err")" = "$expected" ] || fail "$option to a full disk said: $(cat "$work/err")"
    "$program" "$option" > "$work/out" 2> "$work/err"
    status=$?
    [ "$status" -eq 0 ] && [ -s "$work/out" ] && [ ! -s "$work/err" ] ||
        fail "$option to a file ended with $status"
done

# `make run` with a program that ends as it ends on Ctrl-C, and as it ends on an error;
# the build is a stand-in that does nothing.
mkdir "$work/build"
touch "$work/build/CMakeCache.txt"
for status in 130 1; do
    printf '#!/bin/sh\necho "[goodbye]"\nexit %s\n' "$status" > "$work/build/orva3"
    chmod +x "$work/build/orva3"
    make --no-print-directory -C "$source_dir" run BUILD_DIR="$work/build" CMAKE_BUILD=true \
        > "$work/out" 2> "$work/err" < /dev/null
    made=$?
    if [ "$status" -eq 130 ]; then
        [ "$made" -eq 0 ] || fail "make run ended with $made after the program's 130"
        [ ! -s "$work/err" ] || fail "make run after the program's 130 said: $(cat "$work/err")"
    else
        [ "$made" -ne 0 ] || fail "make run ended with 0 after the program's $status"
        grep -q 'Error 1' "$work/err" || fail "make run did not report the program's $status"
    fi
    [ "$(cat "$work/out")" = "[goodbye]" ] || fail "make run showed: $(cat "$work/out")"
done

[ "$failures" -eq 0 ] && echo "all exit statuses as expected"
[ "$failures" -eq 0 ]

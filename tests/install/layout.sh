#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what lands there: the program, its
# mail module, and the manual page as doc/orva3.1 has it, which must render without a single warning.
# Usage: layout.sh CMAKE BUILD_DIR MANUAL_PAGE. Exit 77 (skipped) when the layout is
# right but no renderer is installed to check the page with.
set -u
cmake=$1
build=$2
page=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cmake" --install "$build" --prefix "$prefix" > "$prefix.log" 2>&1 ||
    { cat "$prefix.log" >&2; rm -f "$prefix.log"; fail "cmake --install failed"; }
rm -f "$prefix.log"
[ -f "$prefix/bin/orva3" ] && [ -x "$prefix/bin/orva3" ] || fail "bin/orva3 is not installed"
# The mail module in the library folder under the prefix, where the program finds it.
[ -f "$prefix/lib/x86_64-linux-gnu/orva3/orva3-correo.so" ] ||
    fail "lib/x86_64-linux-gnu/orva3/orva3-correo.so is not installed"
installed=$prefix/share/man/man1/orva3.1
[ -f "$installed" ] || fail "share/man/man1/orva3.1 is not installed"
cmp -s "$page" "$installed" || fail "the installed page differs from $page"

checked=0
if command -v groff > /dev/null; then
    warnings=$(groff -man -Tutf8 -ww -z "$installed" 2>&1) || fail "groff failed: $warnings"
    [ -z "$warnings" ] || fail "groff warns: $warnings"
    checked=1
fi
if command -v mandoc > /dev/null; then
    warnings=$(mandoc -T lint -W warning "$installed" 2>&1) || fail "mandoc warns: $warnings"
    [ -z "$warnings" ] || fail "mandoc warns: $warnings"
    checked=1
fi
if [ "$checked" = 0 ]; then
    echo "neither groff nor mandoc is installed: the page was not rendered"
    exit 77
fi
echo "bin/orva3, its mail module and share/man/man1/orva3.1 installed; the page renders without warnings"

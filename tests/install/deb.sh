#!/usr/bin/env bash
# Builds the .deb with CPack, checks it with lintian (no error allowed), unpacks it into
# a temporary root (dpkg -x) and runs the installed program through a short scripted
# session there. Exit 77 (skipped) when dpkg-deb is missing, or when all passed but
# lintian is not installed to check the package with.
#   deb.sh CPACK BUILD_DIR MANUAL_PAGE
set -u
cpack=$1
build=$2
page=$3
command -v dpkg-deb > /dev/null || { echo "dpkg-deb is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$build" && "$cpack" -G DEB -B "$work/cpack" > "$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/cpack/orva3_*_amd64.deb 2> /dev/null)
[ -f "$deb" ] || fail "no orva3_<version>_amd64.deb was made"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

dpkg -x "$deb" "$work/root" || fail "dpkg -x failed"
program=$work/root/usr/bin/orva3
[ -x "$program" ] || fail "the package has no /usr/bin/orva3"
gunzip -c "$work/root/usr/share/man/man1/orva3.1.gz" | cmp -s - "$page" ||
    fail "the package's manual page is not doc/orva3.1"

# A session: two answers, then the end of input; the save holds them.
mkdir "$work/run"
(cd "$work/run" && printf 'Ana Prueba\nLima, Per\243\n' |
    env -u DISPLAY -u WAYLAND_DISPLAY ORVA3_CONSOLE=cp437 "$program" > output 2> errors)
status=$?
[ $status -eq 0 ] || fail "the installed program ended with status $status"
[ -s "$work/run/errors" ] && fail "the installed program wrote to standard error: $(cat "$work/run/errors")"
grep -q '^Bienvenido al ORVA III' "$work/run/output" || fail "no banner"
[ "$(sed -n '2,3p' "$work/run/orva3.sav")" = "$(printf 'Ana Prueba\nLima, Per\243')" ] ||
    fail "the answers are not in orva3.sav"
[ "$(grep -c '' "$work/run/orva3.sav")" = 31 ] || fail "orva3.sav has not 31 lines"

if ! command -v lintian > /dev/null; then
    echo "the package installs and runs; lintian is not installed to check it"
    exit 77
fi
lintian "$deb" > "$work/lintian.log" 2>&1
cat "$work/lintian.log"
grep -q '^E:' "$work/lintian.log" && fail "lintian reports errors"
echo "the package passes lintian, installs and runs"

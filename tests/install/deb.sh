#!/usr/bin/env bash
# Builds the .deb with CPack, checks it with lintian (no error allowed), unpacks it into
# a temporary root (dpkg -x) and runs the installed program through a short scripted
# session there and through the table of a message, which its mail module reads; then,
# as root, installs it with dpkg -i and apt-get -f install and reads the message with
# /usr/bin/orva3, and removes it again. Exit 77 (skipped) when dpkg-deb is missing, or
# when all passed but lintian is not installed to check the package with or the package
# could not be installed for want of root.
#   deb.sh CPACK BUILD_DIR MANUAL_PAGE MESSAGE
set -u
cpack=$1
build=$2
page=$3
message=$(realpath "$4")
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
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The modules' libraries, which the program itself does not link.
for library in libgmime-3.0-0 libxml2 libxlsxwriter; do
    grep -q "$library" <<< "$depends" || fail "the package does not depend on $library"
done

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

module=$work/root/usr/lib/x86_64-linux-gnu/orva3/orva3-correo.so
[ -f "$module" ] || fail "the package has no /usr/lib/x86_64-linux-gnu/orva3/orva3-correo.so"
# The table of a results message: one row, read by the module under the program's prefix.
table_of_message() {
    local run=$1
    (cd "$work/run" && cp "$message" message.eml && "$run" --tabla message.eml > table.csv 2> table.err) ||
        fail "$run --tabla message.eml failed: $(cat "$work/run/table.err")"
    [ "$(grep -c '^message.eml,' "$work/run/table.csv")" = 1 ] ||
        fail "$run --tabla message.eml gave no row: $(cat "$work/run/table.err")"
}
table_of_message "$program"
[ -f "$work/root/usr/lib/x86_64-linux-gnu/orva3/orva3-xlsx.so" ] ||
    fail "the package has no /usr/lib/x86_64-linux-gnu/orva3/orva3-xlsx.so"
# The same message into a workbook, written by the workbook module.
(cd "$work/run" && "$program" --xlsx libro.xlsx message.eml 2> book.err) ||
    fail "$program --xlsx failed: $(cat "$work/run/book.err")"
[ "$(head -c 2 "$work/run/libro.xlsx")" = PK ] || fail "$program --xlsx wrote no workbook"

installed=
if [ "$(id -u)" -eq 0 ]; then
    # On this machine: dpkg -i, then apt-get -f install for whatever it still lacks.
    dpkg-query -W -f='${db:Status-Status}' orva3 2> /dev/null | grep -qx installed && installed=before
    for _ in $(seq 180); do
        dpkg -i "$deb" > "$work/dpkg.log" 2>&1 && break
        grep -q 'lock' "$work/dpkg.log" || break # another installation holds dpkg: wait for it
        sleep 5
    done
    DEBIAN_FRONTEND=noninteractive apt-get -f install -y -q -o DPkg::Lock::Timeout=900 \
        > "$work/apt.log" 2>&1 || { cat "$work/dpkg.log" "$work/apt.log"; fail "the package did not install"; }
    [ "$(dpkg-query -W -f='${db:Status-Status}' orva3)" = installed ] ||
        { cat "$work/dpkg.log"; fail "the package is not installed after dpkg -i and apt-get -f install"; }
    table_of_message /usr/bin/orva3
    [ -n "$installed" ] || dpkg -r orva3 > /dev/null 2>&1 || fail "the package could not be removed again"
    installed=yes
fi

if ! command -v lintian > /dev/null; then
    echo "the package installs and runs; lintian is not installed to check it"
    exit 77
fi
lintian "$deb" > "$work/lintian.log" 2>&1
cat "$work/lintian.log"
grep -q '^E:' "$work/lintian.log" && fail "lintian reports errors"
if [ -z "$installed" ]; then
    echo "the package passes lintian and runs unpacked; installing it needs root"
    exit 77
fi
echo "the package passes lintian, installs, runs and reads mail"

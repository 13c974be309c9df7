#!/usr/bin/env bash
# The Windows build's start-up checks under Wine, each in the form a person meets it:
#   - one copy per folder: a copy waiting for its answers holds the folder; a second is
#     refused with status 1 (in a console window of its own, which then waits for
#     Enter); once the first is killed outright the lock file is gone with it, and a
#     third copy starts;
#   - a folder inside the system's temporary folder (%TEMP%, where Explorer runs what a
#     zip holds) is refused;
#   - a read-only folder is refused: a read-only bind mount in a private mount namespace,
#     with a Wine server of its own there (Wine's server opens the files), on a prefix
#     made of hard links to the tests' prefix;
#   - "orva3 /?" prints the usage.
#   own_window.sh WINE PROGRAM
set -u
wine=$1
program=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
if [ ! -x "$wine" ] || [ ! -f "$program" ] || [ -z "${WINEPREFIX:-}" ]; then
    echo "no Wine at '$wine', no Windows build at $program, or no WINEPREFIX"
    exit 77
fi
if [ "${3:-}" != --inside ]; then
    exec unshare -m --propagation private -- bash "$0" "$wine" "$program" --inside
fi
failed=0
fail() { echo "FAIL: $*"; failed=1; }
wineserver=$(dirname "$wine")/wineserver
work=$(mktemp -d)
private_prefix=$(mktemp -d "$WINEPREFIX-ro.XXXXXX")
cleanup() {
    [ -n "${first:-}" ] && kill -9 "$first" 2> /dev/null
    WINEPREFIX=$private_prefix "$wineserver" -k 2> /dev/null
    umount -q "$work/ro" 2> /dev/null
    rm -rf "$work" "$private_prefix" "${temporary:-}"
}
trap cleanup EXIT
export ORVA3_CONSOLE=cp437 ORVA3_OPENER=/bin/true
windows_path() { echo "Z:$1" | tr / '\\'; }
refusal='ERROR: El ORVA III ya está abierto en esta carpeta, en otra ventana. Continúe la prueba en esa ventana, o ciérrela y vuelva a intentarlo.'
close='Presione <Entrar> para cerrar esta ventana.'
# Runs the program in DIR with no input and its output in $work/out (code page 437,
# turned into UTF-8 for the comparisons); returns its status.
run_in() {
    (cd "$1" && shift && "$wine" "$program" "$@" < /dev/null > "$work/out.raw" 2> "$work/err")
    local status=$?
    iconv -f cp437 -t utf-8 "$work/out.raw" > "$work/out"
    return $status
}
exact() { # WHAT EXPECTED_TEXT FILE
    printf '%s' "$2" | cmp -s - "$3" || { fail "$1:"; diff <(printf '%s' "$2") "$3" | head -10; }
}

# One copy per folder.
mkdir "$work/carpeta"
(cd "$work/carpeta" && exec "$wine" "$program" < <(sleep 60) > "$work/first" 2>&1) &
first=$!
for _ in $(seq 300); do
    grep -q 'nombre completo' "$work/first" 2> /dev/null && break
    sleep 0.1
done
grep -q 'nombre completo' "$work/first" || fail "the first copy did not start: $(cat "$work/first")"
run_in "$work/carpeta"
status=$?
[ "$status" = 1 ] || fail "second copy: status $status, expected 1"
exact "second copy" "$refusal"$'\n' "$work/out"
(cd "$work/carpeta" && ORVA3_CONSOLE= python3 "$here/console_session.py" - -- \
    "$wine" "$program" > "$work/window" 2>&1)
status=$?
[ "$status" = 1 ] || fail "second copy in a window of its own: status $status, expected 1"
exact "second copy in a window of its own" "$refusal"$'\n'"$close"$'\n' "$work/window"
kill -9 "$first"
wait "$first" 2> /dev/null
first=
[ -z "$(ls -A "$work/carpeta")" ] || fail "left behind after kill -9: $(ls -A "$work/carpeta")"
printf 'Ana\n' | (cd "$work/carpeta" && "$wine" "$program" > "$work/out" 2>&1)
grep -q 'Pregunta inicial #2/27' "$work/out" || fail "a third copy did not start: $(tail -3 "$work/out")"
[ "$(ls -A "$work/carpeta")" = orva3.sav ] || fail "the third copy left $(ls -A "$work/carpeta")"

# Inside %TEMP%, as Explorer runs a program that a zip holds.
temp=$("$wine" cmd /c echo %TEMP% 2> /dev/null | tr -d '\r')
temp_unix=$("$wine" winepath -u "$temp" 2> /dev/null | tr -d '\r')
temp_unix=${temp_unix%/}
[ -d "$temp_unix" ] || { echo "FAIL: Wine's temporary folder $temp ($temp_unix) is no folder"; exit 1; }
temporary=$(mktemp -d "$temp_unix/Temp1_orva3.zip.XXXXXX")
run_in "$temporary"
status=$?
[ "$status" = 1 ] || fail "temporary folder: status $status, expected 1"
exact "temporary folder" "ERROR: El programa se está ejecutando desde una carpeta temporal ($temp\\$(basename "$temporary")), que Windows borra: sus respuestas se perderían. Extraiga primero el archivo .zip (clic derecho, \"Extraer todo\") y ejecute orva3.exe desde la carpeta extraída."$'\n' "$work/out"
[ -z "$(ls -A "$temporary")" ] || fail "temporary folder: left $(ls -A "$temporary")"

# A read-only folder.
cp -al "$WINEPREFIX/." "$private_prefix/"
mkdir "$work/ro"
mount --bind "$work/ro" "$work/ro" && mount -o remount,bind,ro "$work/ro" ||
    { echo "FAIL: no read-only bind mount here (unshare -m needs root)"; exit 1; }
WINEPREFIX=$private_prefix run_in "$work/ro"
status=$?
[ "$status" = 1 ] || fail "read-only folder: status $status, expected 1"
exact "read-only folder" "ERROR: No es posible guardar respuestas en la carpeta $(windows_path "$work/ro"). Copie el programa a una carpeta en la que pueda escribir (por ejemplo, Documentos) y ejecútelo desde allí."$'\n' "$work/out"

# The usage, as Windows programs give it.
run_in "$work" "/?"
status=$?
[ "$status" = 0 ] || fail "/?: status $status, expected 0"
head -n 1 "$work/out" | grep -q '^Uso: orva3' || fail "/? shows: $(head -3 "$work/out")"
exit $failed

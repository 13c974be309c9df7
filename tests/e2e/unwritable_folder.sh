#!/usr/bin/env bash
# A folder that cannot keep the answers, made real in a private mount namespace (unshare
# -m; as root a permission denies nothing): a read-only bind mount, and a tmpfs of 16 KiB
# that fills during the test. In the read-only folder the program refuses to start, with
# status 1, and writes nothing. On the small file system the saves fail once the sheet
# outgrows the room left: the first failure says once that the answers are not being
# saved, and the goodbye at the end of input says which file holds the earlier ones. With
# orva3.sav a folder no file holds any answer, and the goodbye says so.
set -u
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
if [ "${2:-}" != --inside ]; then
    # Everything mounted here vanishes with the namespace.
    exec unshare -m --propagation private -- bash "$0" "$program" --inside
fi
failed=0
fail() { echo "FAIL: $*"; failed=1; }
work=$(mktemp -d)
trap 'umount -q "$work/ro" "$work/small" 2> /dev/null; rm -rf "$work"' EXIT
export ORVA3_OPENER=/bin/true
unset DISPLAY WAYLAND_DISPLAY
on_terminal() { python3 "$here/pty_run.py" 200 "$program"; }
exact() { # NAME EXPECTED_FILE ACTUAL_FILE
    cmp -s "$2" "$3" || { fail "$1 differs:"; diff "$2" "$3" | head -20; }
}

# A read-only folder, empty and with a save file in it.
mkdir "$work/ro"
printf 'Junio 26, 2022\nAna\n' > "$work/ro/orva3.sav"
mount --bind "$work/ro" "$work/ro" && mount -o remount,bind,ro "$work/ro" ||
    { echo "FAIL: no read-only bind mount here (unshare -m needs root)"; exit 1; }
(cd "$work/ro" && ORVA3_CONSOLE= "$program" < /dev/null > "$work/out" 2> "$work/err")
status=$?
[ "$status" = 1 ] || fail "read-only folder: status $status, expected 1"
printf 'ERROR: No es posible guardar respuestas en la carpeta %s. Copie el programa a una carpeta en la que pueda escribir (por ejemplo, Documentos) y ejecútelo desde allí.\n' \
    "$work/ro" > "$work/expected"
exact "read-only folder: output" "$work/expected" "$work/out"
[ -s "$work/err" ] && fail "read-only folder: standard error: $(cat "$work/err")"
[ "$(ls -A "$work/ro")" = orva3.sav ] || fail "read-only folder holds $(ls -A "$work/ro")"
[ "$(cat "$work/ro/orva3.sav")" = "$(printf 'Junio 26, 2022\nAna')" ] ||
    fail "read-only folder: orva3.sav changed"

# 16 KiB: four pages, two of them filled, one the save file's; one page is left for the
# save being written, until the sheet needs two.
mkdir "$work/small"
mount -t tmpfs -o size=16k tmpfs "$work/small" || { echo "FAIL: no tmpfs mount here"; exit 1; }
head -c 8192 /dev/zero > "$work/small/relleno"
# A save of the first answer alone, as the program writes it.
saved_with() { # ANSWER...: the save file of a sheet with these first answers
    printf 'Junio 26, 2022\n'; printf '%s\n' "$@"; printf '\n%.0s' $(seq $((27 - $#)))
    printf '0%.0s' {1..282}; printf '\n'; printf ' 0 0%.0s' {1..13}; printf '\n'
    printf ' 0 0%.0s' {1..5}; printf '\n'
}
saved_with Ana > "$work/small/orva3.sav"
long=$(printf 'x%.0s' {1..480})
for i in $(seq 2 10); do echo "Respuesta $i $long"; done > "$work/typed"
(cd "$work/small" && on_terminal < "$work/typed" > "$work/out" 2>&1)
status=$?
[ "$status" = 0 ] || fail "full file system: status $status, expected 0"
error='ERROR: ¡No fue posible crear el archivo de autoguardado orva3.sav!'
notice='AVISO: Sus respuestas no se están guardando; el programa volverá a intentarlo después de cada respuesta.'
[ "$(grep -c "^$error" "$work/out")" = 2 ] || fail "full file system: not two failed saves"
[ "$(grep -c "^$notice" "$work/out")" = 1 ] || fail "full file system: the notice not once"
grep -A1 "^$error" "$work/out" | head -2 | tail -1 | grep -q "^$notice" ||
    fail "full file system: the notice does not follow the first failure"
printf 'AVISO: Sus últimas respuestas no se pudieron guardar; orva3.sav conserva las anteriores. Para continuar, vuelva a ejecutar %s en esta carpeta.\n' \
    "$program" > "$work/expected"
tail -n 1 "$work/out" > "$work/goodbye"
exact "full file system: goodbye" "$work/expected" "$work/goodbye"
# The save holds the answers up to the last one that fitted, the eighth.
mapfile -t answers < <(head -n 7 "$work/typed")
saved_with Ana "${answers[@]}" > "$work/expected"
exact "full file system: orva3.sav" "$work/expected" "$work/small/orva3.sav"
[ "$(ls -A "$work/small" | sort | tr '\n' ' ')" = "orva3.sav relleno " ] ||
    fail "full file system leaves $(ls -A "$work/small")"

# No file holds any answer: orva3.sav is a folder.
mkdir -p "$work/blocked/orva3.sav"
(cd "$work/blocked" && echo Ana | on_terminal > "$work/out" 2>&1)
printf 'AVISO: Sus respuestas de esta sesión no quedaron guardadas.\n' > "$work/expected"
tail -n 1 "$work/out" > "$work/goodbye"
exact "no save at all: goodbye" "$work/expected" "$work/goodbye"
exit $failed

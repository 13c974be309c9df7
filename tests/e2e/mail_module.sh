#!/usr/bin/env bash
# The modules as the program finds them: beside the program, in the library folder under
# the program's prefix, or in the folder that ORVA3_MODULES names. A mail module that is
# missing, of another version or no module at all gives each mail input its line and exit
# status 1, while the save files of the same call still give their rows; without its
# module, --xlsx writes no workbook and says why.
#   mail_module.sh PROGRAM MODULE OTHER_VERSION_MODULE CASES_DIR
set -u
program=$(realpath "$1")
module=$(realpath "$2")
other_version=$(realpath "$3")
cases=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
cd "$work" || exit 1
cp "$cases/table_of_mailboxes/files/buzon.mbox" "$cases/table_of_answer_files/files/completa.sav" .

# The table of `inputs` by the program `$1` with the environment that follows it; its
# output, standard error and status land in out, err and status. The save file comes
# first, so that its row is the same whether the mailbox, which may hold the same
# sheet, is read or not.
inputs=(completa.sav buzon.mbox)
table() {
    local run=$1
    shift
    env "$@" "$run" --tabla "${inputs[@]}" > out 2> err
    echo $? > status
}

table "$program"
[ "$(cat status)" = 0 ] || fail "with its module beside it the program ended with $(cat status): $(cat err)"
[ "$(grep -c '' out)" = 4 ] || fail "the mbox and the save file gave $(($(grep -c '' out) - 1)) rows, not 3"
grep -q '^completa.sav,' out || fail "the save file gave no row"
[ "$(grep -c '^buzon.mbox,' out)" = 2 ] || fail "the mbox gave no rows"
save_row=$(grep '^completa.sav,' out)
header=$(head -n 1 out)

# `$1` is the reason that the line gives; the save file's row is there all the same.
expect_refused() {
    local reason=$1
    [ "$(cat status)" = 1 ] || fail "exit status $(cat status) without a usable module ($reason)"
    printf 'buzon.mbox: no se pueden leer mensajes de correo en esta versión (%s)\norva3: 1 filas; 0 mensajes sin resultados; 1 archivos con errores; 0 repetidos\n' \
        "$reason" | cmp -s - err || fail "standard error is: $(cat err); expected the reason: $reason"
    [ "$(cat out)" = "$(printf '%s\n%s' "$header" "$save_row")" ] ||
        fail "without a module the save file's row differs or is missing ($reason)"
}

mkdir empty
table "$program" ORVA3_MODULES="$work/empty"
expect_refused "falta el módulo orva3-correo.so: no está en $work/empty"

table "$program" ORVA3_MODULES="$(dirname "$other_version")"
expect_refused "el módulo $other_version es de la versión 3 y este programa usa la 2"

mkdir broken
echo 'no es un módulo' > broken/orva3-correo.so
table "$program" ORVA3_MODULES="$work/broken"
expect_refused "falta el módulo orva3-correo.so: $work/broken/orva3-correo.so: file too short"

# The program alone in a folder of its own: neither beside it nor under its prefix.
mkdir -p alone/bin
cp "$program" alone/bin/orva3
table alone/bin/orva3
expect_refused "falta el módulo orva3-correo.so: no está junto al programa ni en $work/alone/lib/x86_64-linux-gnu/orva3"
# Installed: the module in the library folder under the program's prefix.
mkdir -p alone/lib/x86_64-linux-gnu/orva3
cp "$module" alone/lib/x86_64-linux-gnu/orva3/
table alone/bin/orva3
[ "$(cat status)" = 0 ] && [ "$(grep -c '' out)" = 4 ] ||
    fail "the module under the program's prefix was not used: $(cat err)"
# The workbook module, found and refused the same way; no workbook without it.
env ORVA3_MODULES="$work/empty" "$program" --xlsx libro.xlsx completa.sav 2> err
[ $? = 1 ] || fail "--xlsx without its module did not end with status 1"
printf 'ERROR: ¡No fue posible escribir el libro libro.xlsx: falta el módulo orva3-xlsx.so: no está en %s!\n' \
    "$work/empty" | cmp -s - err || fail "--xlsx without its module said: $(cat err)"
[ -e libro.xlsx ] && fail "--xlsx without its module wrote a workbook"
"$program" --xlsx libro.xlsx completa.sav 2> err || fail "--xlsx with its module beside the program: $(cat err)"
[ "$(head -c 2 libro.xlsx)" = PK ] || fail "--xlsx with its module wrote no workbook"
echo "the program reads mail and writes workbooks with its modules, and says why it cannot without them"

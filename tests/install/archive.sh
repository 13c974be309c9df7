#!/usr/bin/env bash
# The Linux archive as a person receives it: made by packaging/linux/archive.sh, it holds
# the program, the manual page and the Spanish LEEME.txt (its version filled in, UTF-8
# with LF line ends), and nothing else; the program unpacked from it runs, and so do the
# commands that LEEME.txt names. The program needs no library at all: a whole test in a
# chroot that holds nothing but the archive's files and /dev/null leaves the same files
# as the build's own program, and it says that it reads no mail.
#   archive.sh BUILD_DIR SOURCE_DIR
set -u
build=$(realpath "$1")
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

archive=$(bash "$source_dir/packaging/linux/archive.sh" "$build" "$work/dist") ||
    fail "the archive could not be made"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
folder=orva3-$version-linux-x86_64
[ "$(basename "$archive")" = "$folder.tar.gz" ] || fail "the archive is named $(basename "$archive")"

expected=$(printf '%s\n' "$folder/" "$folder/LEEME.txt" "$folder/orva3" "$folder/orva3.1")
[ "$(tar -tzf "$archive")" = "$expected" ] ||
    fail "the archive holds $(tar -tzf "$archive" | tr '\n' ' ')"
tar -C "$work" -xzf "$archive" || fail "the archive does not unpack"
unpacked=$work/$folder

sed "s/@VERSION@/$version/g" "$source_dir/packaging/linux/LEEME.txt" |
    cmp -s - "$unpacked/LEEME.txt" || fail "LEEME.txt is not packaging/linux/LEEME.txt"
grep -q '@VERSION@' "$unpacked/LEEME.txt" && fail "LEEME.txt keeps a @VERSION@"
grep -q "$folder/orva3" "$unpacked/LEEME.txt" || fail "LEEME.txt does not name the program's path"
iconv -f UTF-8 -t UTF-8 "$unpacked/LEEME.txt" > /dev/null || fail "LEEME.txt is not UTF-8"
grep -q $'\r' "$unpacked/LEEME.txt" && fail "LEEME.txt has carriage returns"
cmp -s "$source_dir/doc/orva3.1" "$unpacked/orva3.1" || fail "orva3.1 is not doc/orva3.1"

# What LEEME.txt tells the person to type.
"$unpacked/orva3" --help > "$work/help" 2>&1 || fail "orva3 --help failed"
grep -q '^Uso: orva3' "$work/help" || fail "orva3 --help shows no usage"
mkdir "$work/run"
(cd "$work/run" && printf 'Ana Prueba\n' |
    env -u DISPLAY -u WAYLAND_DISPLAY ORVA3_CONSOLE=cp437 "$unpacked/orva3" > output 2> errors) ||
    fail "the unpacked program failed"
[ "$(sed -n 2p "$work/run/orva3.sav")" = 'Ana Prueba' ] || fail "the answer is not in orva3.sav"
if command -v man > /dev/null; then
    (cd "$unpacked" && MANWIDTH=80 man ./orva3.1 2> "$work/man.err" | grep -q 'ORVA III') ||
        fail "man ./orva3.1 shows no page: $(cat "$work/man.err")"
fi

# The whole test in an empty root: the answers filled, the results, the end of input.
file -b "$unpacked/orva3" | grep -q 'statically linked' ||
    fail "the program is not linked statically: $(file -b "$unpacked/orva3")"
root=$work/root
mkdir -p "$root/dev"
tar -C "$root" -xzf "$archive" || fail "the archive does not unpack into the root"
if [ "$(id -u)" -eq 0 ]; then
    mknod -m 666 "$root/dev/null" c 1 3 || fail "no /dev/null could be made in the root"
else
    touch "$root/dev/null" # bound to the real one in a user namespace, below
fi
# Runs the archive's program with the arguments in the root, in its top folder.
in_root() {
    local inside=(env -i ORVA3_CONSOLE=cp437 /usr/sbin/chroot "$root" "/$folder/orva3" "$@")
    if [ "$(id -u)" -eq 0 ]; then
        "${inside[@]}"
    else
        unshare -rm sh -c 'mount --bind /dev/null "$0/dev/null" && exec "$@"' "$root" "${inside[@]}"
    fi
}
printf '~/4\nfinal\n' > "$work/script"
mkdir "$work/reference"
(cd "$work/reference" && env -i ORVA3_CONSOLE=cp437 "$build/orva3" < "$work/script" > output 2> errors) ||
    fail "the build's program failed the scripted test"
in_root < "$work/script" > "$work/chroot.out" 2> "$work/chroot.err"
status=$?
[ $status -eq 0 ] || fail "the program in the empty root ended with $status: $(cat "$work/chroot.err")"
[ -s "$work/chroot.err" ] && fail "the program in the empty root wrote to standard error: $(cat "$work/chroot.err")"
for name in orva3.sav orva3.txt orva3.htm; do
    [ -s "$root/$name" ] && cmp -s "$root/$name" "$work/reference/$name" ||
        fail "$name of the empty root differs from the build's program's"
done
sed "s|$work/reference/|/|g" "$work/reference/output" | cmp -s - "$work/chroot.out" ||
    fail "the program in the empty root showed other output than the build's program"
# A message: the archive's program reads no mail, and says so; the save file gives its row.
cp "$source_dir/tests/e2e/cases/table_of_mailboxes/files/ana.eml" "$root/"
in_root --tabla ana.eml orva3.sav > "$work/table.csv" 2> "$work/table.err"
[ "$(head -n 1 "$work/table.err")" = "ana.eml: no se pueden leer mensajes de correo en esta versión (falta el módulo orva3-correo.so: este programa, enlazado estáticamente, no carga módulos)" ] ||
    fail "the archive's program says of a message: $(cat "$work/table.err")"
grep -q '^orva3.sav,' "$work/table.csv" || fail "the save file gave no row in the empty root"
echo "the archive holds the program, its manual page and LEEME.txt, and they work; the program runs a whole test in an empty root"

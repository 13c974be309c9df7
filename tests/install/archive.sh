#!/usr/bin/env bash
# The Linux archive as a person receives it: made by packaging/linux/archive.sh, it holds
# the program, the manual page and the Spanish LEEME.txt (its version filled in, UTF-8
# with LF line ends), and nothing else; the program unpacked from it runs, and so do the
# commands that LEEME.txt names.
#   archive.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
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
echo "the archive holds the program, its manual page and LEEME.txt, and they work"

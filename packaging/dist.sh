#!/usr/bin/env bash
# Writes the packages of both systems into DIST:
#   orva3_<version>_amd64.deb            (CPack: /usr/bin/orva3, its mail module and the
#                                         manual page)
#   orva3-<version>-linux-x86_64.tar.gz  (the static program, the manual page and LEEME.txt)
#   orva3-<version>-windows-x86_64.zip   (orva3.exe and LEEME.txt, with CR LF)
# from a Linux build and a Windows build that are already made.
#   dist.sh BUILD_DIR WINDOWS_BUILD_DIR DIST
set -euo pipefail
build=$(realpath "$1")
windows=$(realpath "$2")
mkdir -p "$3"
dist=$(realpath "$3")
here=$(dirname "$(realpath "$0")")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "no project version in $build/CMakeCache.txt" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The .deb, made by CPack in a scratch folder of its own.
(cd "$build" && cpack -G DEB -B "$work/cpack" > "$work/cpack.log") ||
    { cat "$work/cpack.log" >&2; exit 1; }
mv "$work/cpack/orva3_${version}_amd64.deb" "$dist/"

# The archives: files of a fixed owner and date, in a folder named after the archive.
bash "$here/linux/archive.sh" "$build" "$dist" > /dev/null

windows_name=orva3-$version-windows-x86_64
mkdir "$work/$windows_name"
x86_64-w64-mingw32-strip -o "$work/$windows_name/orva3.exe" "$windows/orva3.exe"
# In Latin-1, the 8-bit character set of Windows's text files, as the text report.
iconv -f UTF-8 -t LATIN1 "$here/LEEME.txt" | sed 's/$/\r/' > "$work/$windows_name/LEEME.txt"
rm -f "$dist/$windows_name.zip"
(cd "$work" && zip -q -X -r "$dist/$windows_name.zip" "$windows_name")

ls -l "$dist"

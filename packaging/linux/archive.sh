#!/usr/bin/env bash
# Writes orva3-<version>-linux-x86_64.tar.gz into DIST from a Linux build that is already
# made: the statically linked program (static/orva3), which runs on any x86-64 Linux, its
# manual page and LEEME.txt, the Spanish notes for the person who
# runs the test (the developers' README stays with the sources). Files of a fixed owner
# and date, in a folder named after the archive. Prints the archive's path.
#   archive.sh BUILD_DIR DIST
set -euo pipefail
build=$(realpath "$1")
mkdir -p "$2"
dist=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
source_dir=$(dirname "$(dirname "$here")")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "no project version in $build/CMakeCache.txt" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

linux=orva3-$version-linux-x86_64
mkdir "$work/$linux"
install -m 755 -s "$build/static/orva3" "$work/$linux/orva3"
install -m 644 "$source_dir/doc/orva3.1" "$work/$linux/"
sed "s/@VERSION@/$version/g" "$here/LEEME.txt" > "$work/$linux/LEEME.txt"
chmod 644 "$work/$linux/LEEME.txt"
tar -C "$work" --owner=0 --group=0 --numeric-owner --sort=name \
    --mtime="@$(git -C "$source_dir" log -1 --format=%ct 2> /dev/null || date +%s)" \
    -czf "$dist/$linux.tar.gz" "$linux"
echo "$dist/$linux.tar.gz"

#!/usr/bin/env bash
# Makes a fresh Wine prefix for this run of the tests, in the build folder (never in the
# home folder), and waits until Wine has set it up. Exit 77 (skipped) without Wine.
#   prefix.sh WINE_LOADER PREFIX
set -u
wine=$1
prefix=$2
if [ ! -x "$wine" ]; then
    echo "no Wine loader at '$wine' (Debian: wine64)"
    exit 77
fi
export WINEPREFIX=$prefix WINEDEBUG=-all
# No downloads of Wine's .NET or browser engines: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
"$wineserver" -k 2> /dev/null
rm -rf "$prefix"
"$wine" wineboot --init > "$prefix.log" 2>&1 || { cat "$prefix.log"; exit 1; }
"$wineserver" -w
rm -f "$prefix.log"
[ -f "$prefix/system.reg" ] || { echo "Wine did not set up $prefix"; exit 1; }
echo "Wine prefix ready in $prefix"

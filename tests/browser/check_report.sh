#!/usr/bin/env bash
# Renders the HTML report of a fixed answer sheet in headless Chromium and checks the ray
# charts as laid out (rows, bar widths, colours); keeps a screenshot of the charts.
# Usage: check_report.sh ORVA3 ARTIFACT_DIR. Fails when Chromium is missing.
set -u
program=$(realpath "$1")
artifacts=$2
here=$(dirname "$(realpath "$0")")
. "$here/chromium.sh"
need_chromium

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" "$artifacts"

# sheet.sav is a complete sheet (the random fill "~?7", saved) whose bars run from 0 to
# 80 cells, with gains and losses in the difference charts.
cp "$here/sheet.sav" "$work/run/"
(cd "$work/run" && printf 'final\n' |
    env -u DISPLAY -u WAYLAND_DISPLAY ORVA3_CONSOLE=cp437 ORVA3_OPENER=/bin/true \
    timeout 60 "$program" sheet.sav > "$work/console.txt" 2>&1)
if [ ! -s "$work/run/orva3.htm" ]; then
    echo "the program wrote no orva3.htm; its output ends with:"
    tail -5 "$work/console.txt"
    exit 1
fi

page="$work/report.html"
{ cat "$work/run/orva3.htm"; printf '<script>\n'; cat "$here/check_report.js"; printf '</script>\n'; } > "$page"

# The screenshot runs from the top of the report to the end of the charts.
render_and_conclude report

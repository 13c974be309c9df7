#!/usr/bin/env bash
# Renders the report of `orva3 --analisis` on generated answer sheets in headless
# Chromium and checks its charts as laid out (every bar as long as its figure, the
# bars of the answers whole, the statements that weaken a scale first); keeps a
# screenshot of the top of the report.
# Usage: check_analysis.sh ORVA3 SAMPLE_SHEETS ARTIFACT_DIR. Fails when Chromium is
# missing.
set -u
program=$(realpath "$1")
sample=$(realpath "$2")
artifacts=$3
here=$(dirname "$(realpath "$0")")
. "$here/chromium.sh"
need_chromium

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run" "$artifacts"

"$sample" 300 7 "$work/sample" || { echo "orva3_sample_sheets failed"; exit 1; }
(cd "$work/run" && timeout 60 "$program" --analisis ../sample/hojas/*.sav > ../analisis.csv 2> ../stderr)
if [ ! -s "$work/run/orva3-analisis.htm" ]; then
    echo "the program wrote no orva3-analisis.htm; it said:"
    cat "$work/stderr"
    exit 1
fi

page="$work/analysis.html"
{ cat "$work/run/orva3-analisis.htm"; printf '<script>\n'; cat "$here/check_analysis.js"; printf '</script>\n'; } > "$page"

# The screenshot shows the sheets read, the chart of the alphas and the first scale.
render_and_conclude analysis

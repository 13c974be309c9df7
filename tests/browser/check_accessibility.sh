#!/usr/bin/env bash
# The report of `orva3 --analisis` as readers with assistive technology or colour
# blindness meet it: axe-core in Debian's Chromium, through puppeteer-core, finds no
# violation, every chart's figures are text for screen readers, the answer colours stay
# apart, the figures of "Alfa sin ella" keep one line per time at 1,200 pixels
# (axe/check_accessibility.js). The sheets include a repeated and a few doubtful ones,
# so that the list of the sheets left out is on the page. axe-core and puppeteer-core
# come from npm, installed with `npm ci` from axe/package-lock.json into NODE_DIR; a
# missing tool fails the test.
# Usage: check_accessibility.sh ORVA3 SAMPLE_SHEETS NODE_DIR ARTIFACT_DIR
set -u
program=$(realpath "$1")
sample=$(realpath "$2")
node_dir=$3
artifacts=$4
here=$(dirname "$(realpath "$0")")
for tool in node npm /usr/bin/chromium; do
    command -v "$tool" > /dev/null || { echo "FAIL $tool is missing (.ci/install-deps installs it)"; exit 1; }
done

# The packages are installed again only when the lock file changed.
mkdir -p "$node_dir" "$artifacts"
if ! cmp -s "$here/axe/package-lock.json" "$node_dir/package-lock.json" ||
    [ ! -d "$node_dir/node_modules/axe-core" ]; then
    cp "$here/axe/package.json" "$here/axe/package-lock.json" "$node_dir/"
    (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error) ||
        { echo "FAIL npm ci could not install axe-core and puppeteer-core"; exit 1; }
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$sample" 300 7 "$work/sample" 4 > /dev/null || { echo "orva3_sample_sheets failed"; exit 1; }
cp "$work/sample/hojas/hoja00002.sav" "$work/sample/hojas/otra.sav"
mkdir "$work/run"
(cd "$work/run" && timeout 120 "$program" --analisis ../sample/hojas/*.sav > /dev/null 2> ../stderr)
if [ ! -s "$work/run/orva3-analisis.htm" ]; then
    echo "the program wrote no orva3-analisis.htm; it said:"
    cat "$work/stderr"
    exit 1
fi
cp "$here/axe/check_accessibility.js" "$node_dir/"
timeout 300 node "$node_dir/check_accessibility.js" "$work/run/orva3-analisis.htm" \
    "$artifacts/analysis-1200.png" | tee "$artifacts/accessibility-checks.txt"
exit "${PIPESTATUS[0]}"

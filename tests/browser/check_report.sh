#!/usr/bin/env bash
# Renders the HTML report of a fixed answer sheet in headless Chromium and checks the ray
# charts as laid out (rows, bar widths, colours); keeps a screenshot of the charts.
# Usage: check_report.sh ORVA3 ARTIFACT_DIR. Exit 77 (skipped) when Chromium is missing.
set -u
program=$(realpath "$1")
artifacts=$2
here=$(dirname "$(realpath "$0")")
chromium=/usr/bin/chromium
skipped=77

if [ ! -x "$chromium" ] && [ "$(id -u)" -eq 0 ] && command -v apt-get > /dev/null; then
    echo "installing chromium through apt-get"
    export DEBIAN_FRONTEND=noninteractive
    # A fresh machine may have no package lists yet; update only when the first try fails.
    apt-get install -y -q chromium > /dev/null 2>&1 ||
        { apt-get update -q > /dev/null 2>&1 && apt-get install -y -q chromium > /dev/null 2>&1; }
fi
if [ ! -x "$chromium" ]; then
    echo "SKIPPED: $chromium is missing and could not be installed"
    exit $skipped
fi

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

# Every network request is refused at once, so the report's remote logo cannot stall the
# load; a fresh profile and home per run keep earlier runs out of the result and the
# browser's crash-report and settings files out of the user's home.
browse() {
    local profile
    profile=$(mktemp -d "$work/profile.XXXXXX")
    HOME=$profile XDG_CONFIG_HOME=$profile XDG_CACHE_HOME=$profile \
        timeout 60 "$chromium" --headless --no-sandbox --disable-gpu --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --disable-quic --host-resolver-rules='MAP * ~NOTFOUND' --hide-scrollbars \
        --force-device-scale-factor=1 --user-data-dir="$profile" "$@" "file://$page"
}

browse --window-size=1280,900 --dump-dom > "$work/dom.html" 2> "$work/chromium.log"
verdict=$(sed -n '/<pre id="browser-check" hidden/,/<\/pre>/p' "$work/dom.html" |
    sed -e 's/<[^>]*>//g' -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g')
if [ -z "$verdict" ]; then
    echo "no verdict in the rendered page; chromium said:"
    tail -20 "$work/chromium.log"
    exit 1
fi
printf '%s\n' "$verdict" | grep -v '^end ' | tee "$artifacts/report-checks.txt"

# The screenshot runs from the top of the report to the end of the charts (rows found
# wrong carry a red outline there); one window that tall needs no scrolling.
end=$(printf '%s\n' "$verdict" | sed -n 's/^end //p')
height=$(( ${end:-900} + 40 ))
[ "$height" -gt 16000 ] && height=16000
rm -f "$artifacts/report.png"
browse --window-size=1280,"$height" --screenshot="$artifacts/report.png" > /dev/null 2>> "$work/chromium.log"
if [ -s "$artifacts/report.png" ]; then
    echo "screenshot: $(realpath "$artifacts/report.png")"
else
    echo "FAIL screenshot: chromium wrote none"
    tail -20 "$work/chromium.log"
    exit 1
fi

printf '%s\n' "$verdict" | grep -q '^FAIL' && exit 1
printf '%s\n' "$verdict" | grep -q '^ok' || exit 1
exit 0

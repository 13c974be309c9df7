# Sourced by the browser checks: headless Chromium (which .ci/install-deps installs with
# the other packages, before any test starts), a page rendered with a check script
# appended, and the verdict that the script leaves in the page.
chromium=/usr/bin/chromium

# Makes sure Chromium is there; a check without its browser fails.
need_chromium() {
    if [ ! -x "$chromium" ]; then
        echo "FAIL: $chromium is missing; .ci/install-deps installs it (Debian: chromium)"
        exit 1
    fi
}

# Renders the page `$page` with the options given. Every network request is refused
# at once, so that a remote image cannot stall the load; a fresh profile and home per
# run keep earlier runs out of the result and the browser's crash-report and settings
# files out of the user's home. Needs `$work`, a scratch folder.
browse() {
    local profile sandbox=()
    profile=$(mktemp -d "$work/profile.XXXXXX")
    # Chromium's sandbox refuses to start as root, and only as root.
    [ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)
    HOME=$profile XDG_CONFIG_HOME=$profile XDG_CACHE_HOME=$profile \
        timeout 60 "$chromium" --headless "${sandbox[@]}" --disable-gpu --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --disable-quic --host-resolver-rules='MAP * ~NOTFOUND' --hide-scrollbars \
        --force-device-scale-factor=1 --user-data-dir="$profile" "$@" "file://$page"
}

# Prints the lines that the check script left in the element with the id
# browser-check of the dumped page `$1`.
verdict_of() {
    sed -n '/<pre id="browser-check" hidden/,/<\/pre>/p' "$1" |
        sed -e 's/<[^>]*>//g' -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g'
}

# Renders `$page` with its check script, keeps the checks in
# `$artifacts/NAME-checks.txt` and a screenshot of the page down to the line "end Y"
# of the verdict in `$artifacts/NAME.png` (one window that tall needs no scrolling;
# what the checks found wrong carries a red outline there), then exits: 0 when every
# check passed, 1 otherwise.
render_and_conclude() {
    local name=$1 verdict end height
    browse --window-size=1280,900 --dump-dom > "$work/dom.html" 2> "$work/chromium.log"
    verdict=$(verdict_of "$work/dom.html")
    if [ -z "$verdict" ]; then
        echo "no verdict in the rendered page; chromium said:"
        tail -20 "$work/chromium.log"
        exit 1
    fi
    printf '%s\n' "$verdict" | grep -v '^end ' | tee "$artifacts/$name-checks.txt"
    end=$(printf '%s\n' "$verdict" | sed -n 's/^end //p')
    height=$(( ${end:-900} + 40 ))
    [ "$height" -gt 16000 ] && height=16000
    rm -f "$artifacts/$name.png"
    browse --window-size=1280,"$height" --screenshot="$artifacts/$name.png" > /dev/null 2>> "$work/chromium.log"
    if [ -s "$artifacts/$name.png" ]; then
        echo "screenshot: $(realpath "$artifacts/$name.png")"
    else
        echo "FAIL screenshot: chromium wrote none"
        tail -20 "$work/chromium.log"
        exit 1
    fi
    printf '%s\n' "$verdict" | grep -q '^FAIL' && exit 1
    printf '%s\n' "$verdict" | grep -q '^ok' || exit 1
    exit 0
}

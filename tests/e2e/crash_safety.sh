#!/usr/bin/env bash
# Kills the program with SIGKILL at many moments of a scripted run, and checks that the
# save file it leaves is always one that the run had saved whole: byte for byte one of
# the files that the answers typed so far give, and one that loads without a message.
#
# With ORVA3_TEST_WINE set to Wine's loader, PROGRAM is the Windows build, run under Wine
# (the loader becomes the program's process, so the kill lands on the program itself),
# and its saves end their lines with a carriage return and a line feed.
set -u
program=$(realpath "$1")
kills=${2:-80}
run=("$program")
line_end='\n'
if [ -n "${ORVA3_TEST_WINE:-}" ]; then
    if [ ! -x "$ORVA3_TEST_WINE" ] || [ ! -f "$program" ]; then
        echo "no Wine at '$ORVA3_TEST_WINE', or no Windows build at $program"
        exit 77
    fi
    run=("$ORVA3_TEST_WINE" "$program")
    line_end='\r\n'
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export ORVA3_CONSOLE=cp437

# The script: 27 long answers, so that each save has some bulk, then every statement
# rated now and in the past. Its end comes before the rankings.
words=$(printf 'palabra%.0s ' {1..50})
words=${words% }
for i in $(seq 1 27); do echo "Respuesta $i $words"; done > input
for i in $(seq 0 140); do echo $((i % 7 + 1)); echo $(((i + 2) % 7 + 1)); done >> input

# Every file the run can leave: after j answers (a1..a27), then after all the answers
# and m rating pairs (r1..r141), and after m pairs and the current rating of the next
# one (h0..h140), which is saved before its past rating is asked.
mkdir expected
awk -v words="$words" -v eol="$line_end" '
function save(name, answers, pairs, half,    i, text) {
    text = "Junio 26, 2022" eol
    for (i = 1; i <= 27; i++) text = text (i <= answers ? "Respuesta " i " " words : "") eol
    for (i = 0; i < 141; i++)
        text = text (i < pairs ? (i % 7 + 1) ((i + 2) % 7 + 1) : i == pairs && half ? (i % 7 + 1) "0" : "00")
    text = text eol
    for (i = 0; i < 13; i++) text = text " 0 0"
    text = text eol
    for (i = 0; i < 5; i++) text = text " 0 0"
    printf "%s%s", text, eol > ("expected/" name)
    close("expected/" name)
}
BEGIN {
    for (j = 1; j <= 27; j++) save("a" j, j, 0, 0)
    for (m = 1; m <= 141; m++) save("r" m, 27, m, 0)
    for (m = 0; m < 141; m++) save("h" m, 27, m, 1)
}'

declare -A saves # checksum -> name
for f in expected/*; do saves[$(md5sum < "$f")]=$(basename "$f"); done

# The whole run once, to learn how long it takes and to check the last save.
start=$(date +%s%N)
"${run[@]}" < input > /dev/null
duration=$(( $(date +%s%N) - start ))
if ! cmp -s orva3.sav expected/r141; then
    echo "the uninterrupted run did not save its last answer as expected"
    diff orva3.sav expected/r141 | head
    exit 1
fi

declare -A seen=()
failed=0
for k in $(seq 1 "$kills"); do
    rm -rf run && mkdir run && cd run
    "${run[@]}" < ../input > /dev/null &
    pid=$!
    sleep "$(awk -v d="$duration" -v k="$k" -v n="$kills" 'BEGIN { printf "%.6f", d * k / n / 1e9 }')"
    kill -KILL "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null
    if [ -e orva3.sav ]; then
        state=${saves[$(md5sum < orva3.sav)]:-}
        if [ -n "$state" ]; then
            seen[$state]=1
            messages=$("${run[@]}" orva3.sav < /dev/null | grep -a -c -e '^ERROR' -e '^AVISO: La fecha')
            if [ "$messages" != 0 ]; then
                echo "kill $k: orva3.sav ($state) loads with messages"
                failed=1
            fi
        else
            echo "kill $k: orva3.sav is not a file that the run saved:"
            head -c 300 orva3.sav | od -c | head -5
            failed=1
        fi
    fi
    cd ..
done

# Kills that all landed before the first save or after the last one prove nothing.
if [ "${#seen[@]}" -lt 5 ]; then
    echo "only ${#seen[@]} different saves were caught; the kills missed the run"
    failed=1
fi
exit $failed

#!/usr/bin/env bash
# Feeds the program thousands of random lines at whatever prompt comes: command words
# with odd arguments, numbers, empty lines, very long lines and every byte value. It
# must take each line as an answer or refuse it with its message, never stop early,
# crash or hang, and end with status 0 when the input ends.
#
# With ORVA3_TEST_WINE set to Wine's loader, PROGRAM is the Windows build, run under Wine
# with its recording opener (ORVA3_TEST_OPENER); there redirected streams always carry
# the bytes unchanged, so only that console is run.
set -u
program=$(realpath "$1")
lines=${2:-3000}
run=("$program")
consoles=(cp437 utf8)
opener=/bin/true
if [ -n "${ORVA3_TEST_WINE:-}" ]; then
    if [ ! -x "$ORVA3_TEST_WINE" ] || [ ! -f "$program" ]; then
        echo "no Wine at '$ORVA3_TEST_WINE', or no Windows build at $program"
        exit 77
    fi
    run=("$ORVA3_TEST_WINE" "$program")
    consoles=(cp437)
    opener=$ORVA3_TEST_OPENER
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

make_input() { # seed
    LC_ALL=C awk -v seed="$1" -v n="$lines" 'BEGIN {
        srand(seed)
        split("ayuda deshacer regresar saltar desplazar parte final reiniciar ~/ ~? ~f ~x ~z ~i ~", words, " ")
        for (i = 0; i < n; i++) {
            kind = int(rand() * 10)
            if (kind == 0) print ""
            else if (kind <= 2) print words[1 + int(rand() * 15)] (rand() < 0.5 ? "" : " ") int(rand() * 2000000 - 1000000)
            else if (kind <= 5) print int(rand() * 100) - 10
            else if (kind == 6) {
                len = 500 + int(rand() * 1500); s = ""
                for (k = 0; k < len; k++) s = s sprintf("%c", 32 + int(rand() * 95))
                print s
            } else {
                len = int(rand() * 40); s = ""
                for (k = 0; k < len; k++) { b = 1 + int(rand() * 255); if (b != 10) s = s sprintf("%c", b) }
                print s
            }
        }
    }'
}

failed=0
for console in "${consoles[@]}"; do
    for seed in 1 2 3; do
        rm -f orva3.sav orva3.txt orva3.htm
        make_input "$seed" > input
        env -u DISPLAY -u WAYLAND_DISPLAY ORVA3_CONSOLE="$( [ $console = cp437 ] && echo cp437 )" \
            ORVA3_OPENER="$opener" timeout 120 "${run[@]}" < input > output 2> errors
        status=$?
        if [ $status -ne 0 ] || [ -s errors ]; then
            echo "console $console, seed $seed: status $status"; head -c 1000 errors
            failed=1
        fi
        if [ -f orva3.sav ] && [ "$(wc -l < orva3.sav)" -ne 31 ]; then
            echo "console $console, seed $seed: orva3.sav has $(wc -l < orva3.sav) lines, not 31"
            failed=1
        fi
    done
done
exit $failed

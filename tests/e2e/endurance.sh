#!/usr/bin/env bash
# One long session of random lines at whatever prompt comes (10,000 by default): command
# words with odd arguments, numbers, empty lines, very long lines, CR-LF endings, UTF-8
# text and every byte value. The program must take it all and end with status 0 and
# nothing on standard error when the input ends; the tests run this under the sanitizer
# build, where any report goes to standard error.
#
# Then the save it leaves must hold the sheet it had. The session's last lines make sure
# that the last save is of the sheet as it stands at the end (the fill commands change
# the sheet without saving): "~x" leaves any question for the review prompt or, there,
# goes back to the questions; the empty line leaves the review prompt or is refused or
# keeps an answer as it is; "~z" saves the sheet as it is. That file must load, given
# as the program's argument, without a loading message (no line beginning "ERROR" or
# "AVISO: La fecha"), and the program must save what it loaded as the very same bytes
# ("~z" again): loading and saving are then inverse, so the loaded sheet is the one
# that was saved.
#
#   endurance.sh PROGRAM [LINES] [SEED]
set -u
program=$(realpath "$1")
lines=${2:-10000}
seed=${3:-20240601}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

LC_ALL=C perl -e '
    my ($count, $seed) = @ARGV;
    srand($seed);
    binmode STDOUT;
    my @words = qw(ayuda deshacer regresar saltar desplazar parte final reiniciar
                   ~/ ~? ~f ~x ~z ~i ~ ~q);
    my @arguments = ("", " ", "0", " 0", " 1", " 2", " 7", " 14", " 28", " 141", " 142",
                     " -1", " -1000", "+3", " +3", "\t5", " 99999999999999999999",
                     " -99999999999999999999", " 2147483647", " -2147483648", " 1000000000",
                     " 0x10", " 3x", " 1 2", "  ", "\r", " \xc3\xa9", "abc");
    my @texts = ("Jos\xc3\xa9 Mar\xc3\xada", "\xe2\x82\xac 100", "\xf0\x9f\x98\x80",
                 "a\xc3", "\xff\xfe", "\xe2\x94\x80\xe2\x94\x80", "~", "~~", "<b>&amp;</b>",
                 "%s%n%d", "\\", "\"", "`~", "\t");
    my $all_bytes = join "", map { chr } 0 .. 9, 11 .. 255;
    for my $i (1 .. $count) {
        my $kind = int(rand(100));
        my $line;
        if ($i % 1000 == 500) {
            $line = $all_bytes;                          # every byte value at once
        } elsif ($kind < 8) {
            $line = "";
        } elsif ($kind < 30) {
            $line = $words[rand @words] . $arguments[rand @arguments];
            $line .= int(rand(10)) if rand() < 0.2;
        } elsif ($kind < 62) {
            $line = rand() < 0.3 ? (1 + int(rand(7))) . (1 + int(rand(7)))
                                 : int(rand(40)) - 5;
        } elsif ($kind < 68) {
            $line = join "", map { chr(32 + int(rand(95))) } 1 .. 500 + int(rand(4500));
        } elsif ($kind < 85) {
            $line = join "", map { my $b = int(rand(256)); $b == 10 ? "" : chr($b) }
                             1 .. int(rand(80));
        } else {
            $line = $texts[rand @texts] . (rand() < 0.5 ? "" : " " . int(rand(100)));
        }
        $line .= "\r" if rand() < 0.05;
        print $line, "\n";
    }
    print "~x\n\n~z\n";
' "$lines" "$seed" > input

failed=0
for console in cp437 utf8; do
    rm -f orva3.sav orva3.txt orva3.htm
    env -u DISPLAY -u WAYLAND_DISPLAY -u ORVA3_OPENER \
        ORVA3_CONSOLE="$([ $console = cp437 ] && echo cp437)" \
        timeout 300 "$program" < input > output 2> errors
    status=$?
    where="console $console, $lines lines, seed $seed"
    if [ $status -ne 0 ] || [ -s errors ]; then
        echo "$where: status $status"
        head -c 3000 errors
        failed=1
        continue
    fi
    if [ ! -f orva3.sav ]; then
        echo "$where: no orva3.sav at the end"
        failed=1
        continue
    fi
    if [ "$(wc -l < orva3.sav)" -ne 31 ]; then
        echo "$where: orva3.sav has $(wc -l < orva3.sav) lines, not 31"
        failed=1
    fi

    # The last save, loaded by a fresh program: first with no input, for its messages,
    # then with "~z", which saves what it loaded.
    rm -rf check && mkdir check && cp orva3.sav check/held.sav
    (
        cd check
        export ORVA3_CONSOLE=cp437
        env -u DISPLAY -u WAYLAND_DISPLAY -u ORVA3_OPENER \
            timeout 60 "$program" held.sav < /dev/null > loaded 2> errors
        echo $? > status
        printf '~z\n' | env -u DISPLAY -u WAYLAND_DISPLAY -u ORVA3_OPENER \
            timeout 60 "$program" held.sav > saved 2>> errors
        echo $? >> status
    )
    if [ "$(cat check/status)" != $'0\n0' ] || [ -s check/errors ]; then
        echo "$where: loading the last save: status $(cat check/status | tr '\n' ' ')"
        head -c 3000 check/errors
        failed=1
    fi
    if grep -a -q -e '^ERROR' -e '^AVISO: La fecha' check/loaded; then
        echo "$where: the last save loads with messages:"
        grep -a -e '^ERROR' -e '^AVISO: La fecha' check/loaded | head -5
        failed=1
    fi
    if ! cmp -s check/held.sav check/orva3.sav; then
        echo "$where: the last save does not load to the sheet that was saved:"
        diff check/held.sav check/orva3.sav | head -20
        failed=1
    fi
done
[ $failed -eq 0 ] && echo "endurance: $lines lines in each console, status 0, the last save reloads unchanged"
exit $failed

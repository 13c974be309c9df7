#!/usr/bin/env bash
# Runs one end-to-end case: the program in a fresh directory, fed the case's scripted
# input, its output and the files it leaves compared byte for byte with the case's.
#
# A case folder holds:
#   stdin     the typed lines (absent: no input at all)
#   args      command-line arguments, one a line (optional)
#   files/    files put in the working directory before the run (optional)
#   stdout    the exact expected output
#   stderr    the exact expected standard error (absent: it must stay empty)
#   status    the expected exit status (absent: 0)
#   after/    files expected in the working directory afterwards, exactly (optional)
#   console   "utf8" to run with the terminal conversion on (absent: code page 437 bytes)
#   env       extra environment for the program, one NAME=VALUE a line (optional); @E2E@
#             stands for this script's folder, where the recording helpers are
#   absent    names that must not exist in the working directory afterwards, one a line
#             (optional); for files that only a misused shell would create
#   not_windows  why the case is not run against the Windows build (optional)
#   beside    under Wine: files of the Windows build's tests/ folder to put beside a copy
#             of the program, one "FILE NAME" a line (a recording MAPI32.DLL; optional)
#   windows/  the expected files of the Windows build where they differ from the case's
#             own (stdout, stderr, status, after/...; optional)
#   terminal  a number of columns: the program runs on a pseudo-terminal that wide
#             (tests/e2e/pty_run.py: its standard streams are the terminal, the input
#             is typed without echo and ended with Ctrl-D, and stdout holds what the
#             terminal showed, standard error included). Skipped without python3.
#   unreadable  names of files in files/ that the program may not read, one a line: on
#             Linux they lose their permissions and, when the tests run as root, the
#             program runs as the user nobody (skipped when it cannot); under Wine
#             another program holds each one open without sharing it
#             (../windows/file_locker.cpp)
# The working directory's absolute path stands as @DIR@ in stdout and stderr, as the
# run's directory differs each time.
# With ORVA3_UPDATE_GOLDEN=1 the case's stdout, stderr and after/ files are rewritten
# from the run instead (under Wine, only the Windows build's own); read the differences
# before keeping them.
#
# With ORVA3_TEST_WINE set to Wine's loader, PROGRAM is the Windows build, run under Wine
# against the same case: ORVA3_TEST_OPENER names its recording opener and
# ORVA3_TEST_LOCKER the file locker, a "utf8" console is a Wine console in a
# pseudo-terminal (../windows/console_session.py; as wide as `terminal` says, and without
# typing when the case has no stdin), the directory shows in its Windows form, and
# orva3.sav and orva3.txt, Windows text files there, are compared with the goldens turned
# into that form (../windows/windows_text.py).
set -u
program=$(realpath "$1")
case_dir=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
launcher=()
golden_dir=$case_dir
opener=${ORVA3_TEST_OPENER:-$here/recording-opener.sh}
# Where the expected files stand: the case's own, or its Windows ones where it has them.
expected() { echo "$case_dir/$1"; }
if [ -n "${ORVA3_TEST_WINE:-}" ]; then
    if [ ! -x "$ORVA3_TEST_WINE" ] || [ ! -f "$program" ]; then
        echo "no Wine at '$ORVA3_TEST_WINE', or no Windows build at $program"
        exit 77
    fi
    launcher=("$ORVA3_TEST_WINE")
    # Only the Windows build's own goldens are rewritten from it: those of a case of
    # ../windows/cases, or those that a case keeps in windows/.
    golden_dir=$case_dir/windows
    [[ $case_dir == */windows/cases/* ]] && golden_dir=$case_dir
    [ -d "$golden_dir" ] || ORVA3_UPDATE_GOLDEN=
    # Wine takes the arguments and the file names in the locale's character set.
    export LC_ALL=C.UTF-8
    expected() {
        if [ -e "$case_dir/windows/$1" ]; then echo "$case_dir/windows/$1"; else echo "$case_dir/$1"; fi
    }
fi
# A path of fixed length: on a terminal it decides where the lines that show it break.
work=$(mktemp -d /tmp/orva3-case.XXXXXXXXXX)
lockers=()
trap '[ ${#lockers[@]} -gt 0 ] && kill "${lockers[@]}" 2> /dev/null; rm -rf "$work" "$work.program"' EXIT

[ -d "$case_dir/files" ] && cp -R "$case_dir/files/." "$work/"
args=()
[ -f "$case_dir/args" ] && mapfile -t args < "$case_dir/args"
extra_env=()
[ -f "$case_dir/env" ] && mapfile -t extra_env < "$case_dir/env"
extra_env=("${extra_env[@]//@E2E@/$here}")
input=/dev/null
[ -f "$case_dir/stdin" ] && input="$case_dir/stdin"
console=cp437
[ -f "$case_dir/console" ] && [ "$(cat "$case_dir/console")" = utf8 ] && console=
runner=()
session=()
if [ ${#launcher[@]} -gt 0 ]; then
    # A Wine console window stands in for the terminal.
    if [ -z "$console" ] || [ -f "$case_dir/terminal" ]; then
        console=
        typed=-
        [ -f "$case_dir/stdin" ] && typed=$input
        session=(python3 "$here/../windows/console_session.py" "$typed")
        [ -f "$case_dir/terminal" ] && session+=(--columns "$(cat "$case_dir/terminal")")
        session+=(--)
    fi
elif [ -f "$case_dir/terminal" ]; then
    if ! command -v python3 > /dev/null; then
        echo "SKIPPED: python3 is needed to run the program on a pseudo-terminal"
        exit 77
    fi
    runner=(python3 "$here/pty_run.py" "$(cat "$case_dir/terminal")")
fi

cd "$work"
# Files the program may not read.
user=()
if [ -f "$case_dir/unreadable" ]; then
    while read -r name; do
        [ -n "$name" ] || continue
        if [ ${#launcher[@]} -gt 0 ]; then
            "${launcher[@]}" "$ORVA3_TEST_LOCKER" "$name" < /dev/null > "$work.held" 2>&1 &
            lockers+=($!)
            for _ in $(seq 300); do
                grep -q held "$work.held" 2> /dev/null && break
                sleep 0.1
            done
            grep -q held "$work.held" || { echo "the file locker did not hold $name"; exit 1; }
        else
            chmod 000 "$name"
        fi
    done < "$case_dir/unreadable"
    if [ ${#launcher[@]} -eq 0 ] && [ "$(id -u)" -eq 0 ]; then
        # Root reads any file: the program runs as nobody, from a copy that nobody may
        # run, in a directory of nobody's.
        if ! command -v setpriv > /dev/null; then
            echo "SKIPPED: setpriv is needed to run the program as a user who may not read a file"
            exit 77
        fi
        mkdir "$work.program"
        cp "$program" "$work.program/"
        chmod -R 755 "$work.program"
        program=$work.program/$(basename "$program")
        chown -R 65534:65534 "$work"
        user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
    fi
fi
# DLLs that the program loads from its own folder: beside a copy of it.
if [ ${#launcher[@]} -gt 0 ] && [ -f "$case_dir/beside" ]; then
    mkdir -p "$work.program"
    cp "$program" "$work.program/"
    while read -r file name; do
        [ -n "$file" ] && cp "$(dirname "$program")/tests/$file" "$work.program/$name"
    done < "$case_dir/beside"
    program=$work.program/$(basename "$program")
fi
# The messages that name a command name the program as it was started.
started=$(basename "$program")
search_path=$(dirname "$program"):$PATH
if [ -f "$case_dir/started_as" ]; then
    started=$(cat "$case_dir/started_as")
    mkdir -p "$(dirname "$started")"
    ln -s "$program" "$started"
elif [ ${#launcher[@]} -gt 0 ]; then
    started=$program # Wine finds a program by its path
fi
env -u DISPLAY -u WAYLAND_DISPLAY ORVA3_CONSOLE="$console" \
    ORVA3_OPENER="$opener" PATH="$search_path" "${extra_env[@]}" \
    timeout 60 "${runner[@]}" "${session[@]}" "${user[@]}" "${launcher[@]}" "$started" "${args[@]}" \
    < "$input" > "$work.out" 2> "$work.err"
status=$?
[ ${#lockers[@]} -gt 0 ] && kill "${lockers[@]}" 2> /dev/null && wait "${lockers[@]}" 2> /dev/null
lockers=()
expected_status=0
[ -f "$(expected status)" ] && expected_status=$(cat "$(expected status)")
directory=$(pwd -P)
for stream in out err; do
    LC_ALL=C sed -i "s|$directory|@DIR@|g" "$work.$stream"
done
if [ ${#launcher[@]} -gt 0 ]; then
    # Under Wine the directory shows on drive Z:, with backslashes. Wine also hands the
    # program its whole path as the first argument, where a command prompt hands what
    # was typed: the messages that name the program show it as typed, "orva3".
    python3 - "$directory" "$program" "$work.out" "$work.err" << 'EOF'
import sys
def windows(path):
    return ("Z:" + path).replace("/", "\\").encode()
directory, program = windows(sys.argv[1]) + b"\\", windows(sys.argv[2])
for name in sys.argv[3:]:
    with open(name, "rb") as f:
        data = f.read()
    with open(name, "wb") as f:
        f.write(data.replace(program, b"orva3").replace(directory, b"@DIR@/"))
EOF
fi

if [ "${ORVA3_UPDATE_GOLDEN:-}" = 1 ]; then
    # A case's windows/ holds only the files that differ.
    [ "$golden_dir" = "$case_dir" ] || [ -f "$golden_dir/stdout" ] && cp "$work.out" "$golden_dir/stdout"
    if [ -s "$work.err" ] || [ -f "$golden_dir/stderr" ]; then cp "$work.err" "$golden_dir/stderr"; fi
    if [ -d "$golden_dir/after" ]; then
        for f in "$golden_dir/after"/*; do cp "$work/$(basename "$f")" "$f"; done
    fi
fi

# Shows a captured stream as UTF-8 text, whichever character set the console had.
readable() { if [ -z "$console" ]; then cat "$1"; else iconv -f cp437 -t utf-8 "$1"; fi; }

failed=0
if [ "$status" != "$expected_status" ]; then
    echo "exit status $status, expected $expected_status"
    failed=1
fi
expected_err=$(expected stderr)
if [ -f "$expected_err" ]; then
    if ! cmp -s "$work.err" "$expected_err"; then
        echo "standard error differs from $expected_err:"
        diff <(readable "$expected_err") <(readable "$work.err") | head -40
        failed=1
    fi
elif [ -s "$work.err" ]; then
    echo "unexpected standard error:"; head -c 2000 "$work.err"
    failed=1
fi
expected_out=$(expected stdout)
if [ ${#session[@]} -gt 0 ] && [ -f "$case_dir/stdin" ] && [ "$golden_dir" != "$case_dir" ] &&
    [ "$expected_out" = "$case_dir/stdout" ]; then
    # A console window is a terminal: at the end of input the program says where the
    # answers stay, which a golden of the Windows build holds as the window showed it
    # (these cases start from orva3.sav or nothing; without a save, nothing holds answers
    # and it says nothing). Wine gives the program a window of its own, which then waits
    # for Enter before it closes.
    { cat "$expected_out"
      [ -e "$work/orva3.sav" ] &&
          printf 'AVISO: Sus respuestas quedan guardadas en orva3.sav. Para continuar, vuelva a ejecutar orva3 en esta carpeta.\n'
      printf 'Presione <Entrar> para cerrar esta ventana.\n'
    } > "$work.expected_out"
    expected_out=$work.expected_out
fi
if ! cmp -s "$work.out" "$expected_out"; then
    echo "standard output differs from $(expected stdout):"
    diff <(readable "$expected_out") <(readable "$work.out") | head -40
    failed=1
fi
if [ -d "$case_dir/after" ]; then
    for f in "$case_dir/after"/*; do
        name=$(basename "$f")
        expected=$(expected "after/$name")
        if [ ${#launcher[@]} -gt 0 ] && [ "$expected" = "$f" ] &&
            { [ "$name" = orva3.sav ] || [ "$name" = orva3.txt ]; }; then
            python3 "$here/../windows/windows_text.py" "$name" < "$f" > "$work.expected"
            expected=$work.expected
        elif [ ${#launcher[@]} -gt 0 ] && [[ "$name" == *.bak ]] && ! cmp -s "$f" "$work/$name"; then
            # A backup is a save moved aside: one that the case placed keeps its bytes,
            # one that the program wrote is a Windows text file.
            python3 "$here/../windows/windows_text.py" orva3.sav < "$f" > "$work.expected"
            expected=$work.expected
        fi
        if ! cmp -s "$expected" "$work/$name"; then
            echo "file $name differs from $f"
            failed=1
        fi
    done
fi
if [ -f "$case_dir/absent" ]; then
    while IFS= read -r name; do
        if [ -n "$name" ] && [ -e "$work/$name" ]; then
            echo "file $name exists but should not"
            failed=1
        fi
    done < "$case_dir/absent"
fi
rm -f "$work.out" "$work.err" "$work.expected" "$work.expected_out" "$work.held"
exit $failed

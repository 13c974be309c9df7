#!/usr/bin/env bash
# The program's rooms stay apart: the interview and what it stands on never include the
# receiving side or the entry, the receiving side never includes the interview, and
# only the entry includes both; the workbook writers include nothing of the program but
# their own header, so that they can stand apart from it. Run from the source tree's
# root (the one argument).
set -u
cd "$1" || exit 1
status=0
# Prints the lines of the folders named after "in" that include a header of `room`.
includes_of() {
    local room=$1
    shift
    grep -n "#include \"$room/" -r "$@" --include='*.cpp' --include='*.h' 2>/dev/null
}
check() {
    local what=$1 room=$2
    shift 2
    local found
    found=$(includes_of "$room" "$@")
    if [ -n "$found" ]; then
        echo "$what:"
        echo "$found"
        status=1
    fi
}
interview_side=(interview model output savefile report delivery platform)
check "the interview side includes the receiving side" receiver "${interview_side[@]}"
check "the interview side includes the entry" app "${interview_side[@]}"
check "the receiving side includes the interview" interview receiver
check "the receiving side includes the entry" app receiver
# The workbook module's code; the program's side of it (xlsx_loader.cpp) loads it.
for writer in receiver/xlsx_*.cpp; do
    [ "$writer" = receiver/xlsx_loader.cpp ] && continue
    found=$(grep -n '#include "' "$writer" | grep -v '#include "receiver/xlsx.h"')
    if [ -n "$found" ]; then
        echo "the workbook writer $writer includes the program:"
        echo "$found"
        status=1
    fi
done
exit $status

#!/usr/bin/env bash
# The program's rooms stay apart: the interview and what it stands on never include the
# receiving side or the entry, the receiving side never includes the interview, and
# only the entry includes both; the workbook writers include nothing of the program but
# their own header, so that they can stand apart from it; no folder includes, through
# others, itself. Run from the source tree's root (the one argument).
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
interview_side=(interview model output savefile report delivery platform text)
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
# The folders include one another without a cycle, so that each stands on the ones
# below it: the byte-level text (text/) below the model, the writer and the platform.
folders=(app "${interview_side[@]}" receiver)
edges=$(grep -rHoE '#include "[a-z_]+/' "${folders[@]}" --include='*.cpp' --include='*.h' |
    sed -E 's#^([a-z_]+)/[^:]*:\#include "([a-z_]+)/$#\1 \2#' | awk '$1 != $2' | sort -u)
if ! loop=$(printf '%s\n' "$edges" | tsort 2>&1 >/dev/null); then
    echo "the folders include one another in a cycle:"
    echo "$loop"
    status=1
fi
exit $status

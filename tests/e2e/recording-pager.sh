#!/usr/bin/env bash
# Stands in for the person's pager: logs its arguments to pager.log in the working
# directory, with whether its standard input and output are the terminal, the character
# set it was told (LESSCHARSET) and the shown file's first two lines, shows one line on the terminal, and exits with
# ORVA3_PAGER_STATUS (0 when unset).
input="not a terminal"
output="not a terminal"
[ -t 0 ] && input=terminal
[ -t 1 ] && output=terminal
{
    printf '%s\n' "$#" "$@"
    echo "input: $input"
    echo "output: $output"
    echo "LESSCHARSET: ${LESSCHARSET-unset}"
    head -n 2 "${!#}"
} >> pager.log
printf '[pager shows %s]\n' "${!#}"
exit "${ORVA3_PAGER_STATUS:-0}"

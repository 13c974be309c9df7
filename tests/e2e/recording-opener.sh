#!/usr/bin/env bash
# Stands in for the desktop opener: logs its arguments to opener.log in the working
# directory and exits with ORVA3_OPENER_STATUS (0 when unset). With
# ORVA3_OPENER_KILLS_CALLER set, a mailto: address kills the program that handed it
# over, as a hand-off that crashes inside that program would end it.
printf '%s\n' "$#" "$@" >> opener.log
if [ -n "${ORVA3_OPENER_KILLS_CALLER:-}" ] && [[ $1 == mailto:* ]]; then
    kill -KILL "$PPID"
fi
exit "${ORVA3_OPENER_STATUS:-0}"

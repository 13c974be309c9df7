#!/usr/bin/env bash
# Stands in for the desktop opener: logs its arguments to opener.log in the working
# directory and exits with ORVA3_OPENER_STATUS (0 when unset).
printf '%s\n' "$#" "$@" >> opener.log
exit "${ORVA3_OPENER_STATUS:-0}"

#!/usr/bin/env bash
# `orva3 --analisis` on generated answer sheets, one in eight of them incomplete: the
# command writes its CSV, the report and the line that names it, every figure of the
# CSV is the one R's psych package gives for the same answers, to its four decimals
# (psych_reference.R), and the report names the model's misplaced statement, 44, with
# the ray it measures. Exit 77 (skipped) without Rscript or psych.
#   matches_psych.sh ORVA3 SAMPLE_SHEETS
set -u
program=$(realpath "$1")
sample=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
if ! command -v Rscript > /dev/null; then
    echo "SKIPPED: Rscript is not installed (r-base-core)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$sample" 400 20 "$work" || { echo "orva3_sample_sheets failed"; exit 1; }
mkdir "$work/run"
(cd "$work/run" && "$program" --analisis ../hojas/*.sav > ../programa.csv 2> ../stderr)
status=$?
failed=0
if [ "$status" -ne 0 ]; then
    echo "exit status $status, expected 0; standard error:"
    cat "$work/stderr"
    failed=1
fi
expected="AVISO: El informe del análisis está en el archivo orva3-analisis.htm"
if [ "$(tail -n 1 "$work/stderr")" != "$expected" ]; then
    echo "standard error does not end with the line that names the report:"
    cat "$work/stderr"
    failed=1
fi
if [ ! -s "$work/run/orva3-analisis.htm" ] || [ "$(ls "$work/run")" != orva3-analisis.htm ]; then
    echo "the working directory holds not just the report: $(ls "$work/run")"
    failed=1
fi
misplaced='<tr><td>44</td><td>[^<]*<div class="note">Esta afirmaci&#243;n parece medir el rayo 5 ahora: '
if ! grep -q "<table class=\"misplaced\">" "$work/run/orva3-analisis.htm" ||
    [ "$(grep -c "$misplaced" "$work/run/orva3-analisis.htm")" -lt 1 ]; then
    echo "the report does not say that statement 44 seems to measure ray 5"
    failed=1
fi
Rscript "$here/psych_reference.R" "$work/afirmaciones.csv" "$work/calificaciones.csv" \
    "$work/referencia.csv" "$work/programa.csv"
compared=$?
[ "$compared" -eq 77 ] && exit 77
[ "$compared" -ne 0 ] && failed=1
exit $failed

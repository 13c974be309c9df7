#!/usr/bin/env python3
"""What straight-liners do to the item analysis, and what --sin-dudosas undoes: 1,000
sheets generated from the answer model, then 31 (3%) of people who give one rating to
every statement of a time. Counted, they raise most alphas; with --sin-dudosas every
alpha comes back to that of the clean sheets within 0.005, and standard error says how
many sheets were doubtful and what became of them.

Usage: straight_liners.py ORVA3 SAMPLE_SHEETS
"""
import csv
import io
import os
import subprocess
import sys
import tempfile

program, sample = (os.path.realpath(a) for a in sys.argv[1:3])
clean_count, liners = 1000, 31
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def analysis(work, files, *options):
    """The alphas of each scale and time, and standard error's lines."""
    run = subprocess.run([program, "--analisis", *options, *files], cwd=work,
                         capture_output=True, timeout=300)
    check(run.returncode == 0, f"{options}: status {run.returncode}")
    rows = csv.DictReader(io.StringIO(run.stdout.decode("utf-8"), newline=""))
    alphas = {(r["escala"], r["tiempo"]): float(r["alfa"]) for r in rows if r["nivel"] == "escala"}
    check(len(alphas) == 56, f"{options}: {len(alphas)} scale rows")
    return alphas, run.stderr.decode("utf-8").splitlines()


with tempfile.TemporaryDirectory() as work:
    subprocess.run([sample, str(clean_count), "27", work, str(liners)], check=True)
    sheets = sorted(os.path.join(work, "hojas", name) for name in os.listdir(os.path.join(work, "hojas")))
    check(len(sheets) == clean_count + liners, f"{len(sheets)} sheets generated")
    clean, said_clean = analysis(work, sheets[:clean_count])
    counted, said_counted = analysis(work, sheets)
    screened, said_screened = analysis(work, sheets, "--sin-dudosas")

    check(not any("dudosas" in line for line in said_clean),
          f"clean sheets taken for doubtful: {said_clean}")
    check(f"AVISO: El análisis cuenta {liners} hojas dudosas (40 o más calificaciones iguales "
          "seguidas); --sin-dudosas las deja fuera" in said_counted,
          f"without --sin-dudosas: {said_counted}")
    check(f"AVISO: El análisis deja fuera {liners} hojas dudosas (40 o más calificaciones "
          "iguales seguidas)" in said_screened, f"with --sin-dudosas: {said_screened}")

    rises = sorted(counted[k] - clean[k] for k in clean)
    # The scales with the reversed statement may fall instead: a straight-liner answers
    # it as the others, so it then goes against them.
    check(rises[len(rises) // 2] > 0.005,
          f"counted straight-liners should raise the alphas: median rise {rises[len(rises) // 2]:.4f}")
    worst = max(abs(screened[k] - clean[k]) for k in clean)
    check(worst <= 0.005, f"with --sin-dudosas an alpha is {worst:.4f} from the clean data's")
    print(f"alphas raised by straight-liners: median {rises[len(rises) // 2]:+.4f}, "
          f"largest {rises[-1]:+.4f}; with --sin-dudosas at most {worst:.4f} from the clean data's")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)

#!/usr/bin/env python3
"""The receiving team's workflow of the README, run as written: an mbox of results
messages from real sessions scored with `orva3 --tabla`, the codebook from
`orva3 --codigos`, then the README's pandas code and its R code (psych::alpha) on them.

The mbox holds five of the messages twice, and one person left a statement of the
scale unanswered. The scale that the pandas code sums must give back the program's own
figure for it (r7_act: the sum over six points per statement, in percent) for each
person once, and no sum for the person with the unanswered statement; the alpha that R
reports must equal Cronbach's alpha computed here from the rating digits of the
people who answered every statement of the scale, the reversed statement turned
around. A part whose program is missing (pandas; R with psych) is left out; with both
missing the test is skipped (77).

Usage: table_workflow.py PROGRAM RECORDING_OPENER README
"""
import csv
import email.message
import email.policy
import io
import mailbox
import os
import re
import shutil
import subprocess
import sys
import tempfile
import textwrap
import urllib.parse

import sessions
from sessions import check

program = os.path.realpath(sys.argv[1])
opener = os.path.realpath(sys.argv[2])
readme = open(sys.argv[3], encoding="utf-8").read()

# The interpreter that has pandas: this one, or the system's, where Debian's
# python3-pandas goes.
pandas_python = next((python for python in (sys.executable, "/usr/bin/python3")
                      if os.path.exists(python) and subprocess.run(
                          [python, "-c", "import pandas"], capture_output=True).returncode == 0),
                     None)
have_pandas = pandas_python is not None
have_r = shutil.which("Rscript") is not None and subprocess.run(
    ["Rscript", "-e", "library(psych)"], capture_output=True).returncode == 0
if not have_pandas and not have_r:
    print("SKIPPED: neither pandas nor R with psych is installed")
    sys.exit(77)


def run(work, script, *args):
    return sessions.run(program, opener, work, script, *args)


def snippet(first_line):
    """The README's indented code block that begins with `first_line`."""
    start = readme.index("    " + first_line)
    block = readme[start:].split("\n\n", 1)[0]
    return textwrap.dedent(block) + "\n"


with tempfile.TemporaryDirectory() as work:
    with open(os.path.join(work, "codigos.csv"), "wb") as f:
        f.write(run(work, b"", "--codigos").stdout)
    # The statements of the README's scale, read from the codebook as it says.
    codebook = list(csv.reader(io.StringIO(run(work, b"", "--codigos").stdout.decode("utf-8"),
                                           newline="")))[1:]
    items = [(int(row[2]), row[6] == "1") for row in codebook
             if row[0].startswith("af") and row[0].endswith("_act") and row[3] == "7"
             and row[5] == "1" and row[7] == "0"]
    check(len(items) == 5, f"ray 7 has {len(items)} general statements in the codebook")

    box = mailbox.mbox(os.path.join(work, "Resultados.mbox"), create=True)
    digits = []
    unanswered = 7  # the person who leaves the scale's first statement unanswered
    for seed in range(30):
        session = os.path.join(work, f"s{seed}")
        os.mkdir(session)
        run(session, f"~?{seed + 1}\n~f\n\n".encode())
        with open(os.path.join(session, "opener.log"), encoding="ascii") as f:
            address = [l for l in f.read().split("\n") if l.startswith("mailto:")][-1]
        lines = urllib.parse.unquote(address.split("&body=", 1)[1]).split("\n")
        if seed == unanswered:
            at = 2 * (items[0][0] - 1)
            lines[28] = lines[28][:at] + "0" + lines[28][at + 1:]
        digits.append(lines[28])
        m = email.message.EmailMessage(policy=email.policy.SMTP)
        m["From"] = f"persona{seed}@example.org"
        m["Subject"] = "ORVA3 results"
        m.set_content("\n".join(lines))
        box.add(m)
        if seed % 6 == 0:
            box.add(m)
    box.close()
    table = run(work, b"", "--tabla", "Resultados.mbox")
    check(table.returncode == 0, f"--tabla: status {table.returncode}")
    check(table.stderr.decode().splitlines()[-1:] ==
          ["orva3: 35 filas; 0 mensajes sin resultados; 0 archivos con errores; 5 repetidos"],
          f"--tabla: {table.stderr.decode()[-300:]}")
    # A row for every message, as many as Python's mailbox finds.
    rows = table.stdout.count(b"\r\n") - 1
    check(rows == len(mailbox.mbox(os.path.join(work, "Resultados.mbox"))), f"{rows} rows")
    with open(os.path.join(work, "resultados.csv"), "wb") as f:
        f.write(table.stdout)

    ratings = [[int(row[2 * (number - 1)]) for number, _ in items] for row in digits]
    turned = [[8 - r if reversed_ else r for r, (_, reversed_) in zip(row, items)]
              for row in ratings if 0 not in row]
    check(len(turned) == 29, f"{len(turned)} people answer every statement of the scale")

    if have_pandas:
        script = (snippet("import pandas as pd") +
                  "for s, f in zip(tabla['rayo7_general_act'], tabla['r7_act']): print(s, f)\n")
        p = subprocess.run([pandas_python, "-c", script], cwd=work, capture_output=True,
                           timeout=120)
        check(p.returncode == 0, f"pandas: status {p.returncode}: {p.stderr.decode()[-500:]}")
        pairs = [line.split() for line in p.stdout.decode().splitlines()]
        for i, (total, figure) in enumerate(pairs):
            if i == unanswered:
                check(total == "nan", f"sheet {i}: pandas sums {total} with an item unanswered")
                continue
            check(abs(float(total) * 100 / (6 * len(items)) - float(figure)) < 0.006,
                  f"sheet {i}: pandas sums {total}, the table's r7_act is {figure}")
        check(len(pairs) == len(digits), f"pandas keeps {len(pairs)} rows of {len(digits)} people")

    if have_r:
        code = snippet("tabla <- read.csv")
        script = ("valor <- NULL\nfor (e in parse(text = readLines('workflow.R'))) "
                  "valor <- eval(e)\ncat(sprintf('%.10f\\n', valor$total$raw_alpha))\n")
        with open(os.path.join(work, "workflow.R"), "w") as f:
            f.write(code)
        r = subprocess.run(["Rscript", "-e", script], cwd=work, capture_output=True, timeout=120)
        check(r.returncode == 0, f"R: status {r.returncode}: {r.stderr.decode()[-500:]}")
        k, n = len(items), len(turned)

        def variance(values):
            mean = sum(values) / n
            return sum((v - mean) ** 2 for v in values) / (n - 1)

        item_variances = sum(variance([row[j] for row in turned]) for j in range(k))
        alpha = k / (k - 1) * (1 - item_variances / variance([sum(row) for row in turned]))
        got = re.findall(r"^-?\d+\.\d+$", r.stdout.decode(), re.M)
        check(got and abs(float(got[-1]) - alpha) < 1e-6,
              f"R's alpha {got}, computed here {alpha:.10f}")

sessions.finish()

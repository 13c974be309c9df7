#!/usr/bin/env python3
"""The table of answer files, read back with Python's csv module and checked against
the program's own results.

Each sheet comes from a real session in a fresh directory (random fills, every rating
1, and a few typed answers), which leaves its save file, its text report and, through
the recording opener, its mailto: address. Each sheet is then given to the table three
times: as the save file, as the e-mail body decoded into UTF-8 with CR LF line ends
and no last line break, and as the body still percent-encoded. A damaged save and a
missing name go along. The table must leave out those two, name them on standard
error, sum up and end with status 1; every other row must carry the answers and the
item ratings of its save file and exactly the chart figures, aspiration and trait picks
of its report.

Usage: table_matches_report.py PROGRAM RECORDING_OPENER
"""
import csv
import io
import os
import re
import sys
import tempfile
import urllib.parse

import sessions
from sessions import check

program = os.path.realpath(sys.argv[1])
opener = os.path.realpath(sys.argv[2])


def run(work, script, *args):
    return sessions.run(program, opener, work, script, *args)


def session(script):
    """One session: its save, its report and its mail body."""
    save, report, address = sessions.session(program, opener, script)
    return save, report, address.split("&body=", 1)[1]


# The view titles of the report and the column suffixes of the table; the compared view
# repeats the current and past rows and has no columns.
VIEWS = {"ACTUALMENTE": "act", "ANTERIORMENTE": "ant",
         "ACTUALMENTE y ANTERIORMENTE combinados": "comb",
         "ANTERIORMENTE frente a ACTUALMENTE comparado": None,
         "Diferencia de ANTERIORMENTE a ACTUALMENTE": "dif"}
TITLE = re.compile(r"^ (?:Rayos|Tipos de Rayo|Líneas de Rayo) (.*):$")
ROW = re.compile(r"^(Rayo (\d)([AB]?)|(Dura |Suave) Líneas de Rayo)"
                 r"( anteriormente| actualmente  )?: *(-?\d+\.\d\d)%: ")
ASPIRATION = re.compile(r"^# ?(\d+): Aspiración # ?(\d+) \(Rayo \d\), Aspiración # ?(\d+) ")
TRAIT = re.compile(r"^#(\d): Rasgo # ?(\d+) \(Rayo \d\), Rasgo # ?(\d+) ")


def report_figures(report):
    """Column name to figure, read from the chart rows of the text report."""
    figures, suffix = {}, None
    for line in report.split("\n"):
        title = TITLE.match(line)
        if title and title.group(1) in VIEWS:
            suffix = VIEWS[title.group(1)]
            continue
        row = ROW.match(line)
        if not row or suffix is None:
            continue
        if row.group(2):
            name = "r" + row.group(2) + row.group(3).lower()
        else:
            name = "dura" if row.group(4) == "Dura " else "suave"
        key = name + "_" + suffix
        check(key not in figures, f"the report shows {key} twice")
        figures[key] = row.group(6)
    return figures


def report_picks(report, pattern, prefix):
    picks = {}
    for line in report.split("\n"):
        m = pattern.match(line)
        if m:
            picks[f"{prefix}{m.group(1)}_act"] = m.group(2)
            picks[f"{prefix}{m.group(1)}_ant"] = m.group(3)
    return picks


def as_files(save, body):
    """The three forms of one sheet: the save, the decoded body, the encoded body."""
    decoded = urllib.parse.unquote(body).replace("\n", "\r\n").encode("utf-8")
    return [(".sav", save), (".txt", decoded), (".url", (body + "\n").encode("ascii"))]


typed = ('Zoë "la" Peña, de Ñuñoa\nCalle 1, 2º piso\nparte 2\n35\n71\n4\n~f\n\n'
         .encode("cp437"))
sheets = {
    "azar5": (session(b"~?5\n~f\n\n"), 1),
    "azar17": (session(b"~?17\n~f\n\n"), 1),
    "todo1": (session(b"~/1\n~f\n\n"), 1),
    "tecleado": (session(typed), 0),
}

with tempfile.TemporaryDirectory() as work:
    names = []
    for sheet, ((save, _, body), _) in sheets.items():
        for ending, content in as_files(save, body):
            names.append(sheet + ending)
            with open(os.path.join(work, names[-1]), "wb") as f:
                f.write(content)
    # Ratings of another program version: the file's date and a rating digit differ.
    damaged = sheets["azar5"][0][0].replace(b"Junio 26, 2022", b"Junio 1, 2019", 1)
    with open(os.path.join(work, "danado.sav"), "wb") as f:
        f.write(damaged[:-40])
    names[3:3] = ["danado.sav", "falta.sav"]
    result = run(work, b"", "--tabla", *names)

check(result.returncode == 1, f"exit status {result.returncode}, expected 1")
# The three forms of a sheet are one sheet: the later two are its copies.
firsts = {}
for name in names:
    if name not in ("danado.sav", "falta.sav"):
        firsts.setdefault(name.split(".")[0], name)
copies = {n: firsts[n.split(".")[0]] for n in names
          if n not in ("danado.sav", "falta.sav") and firsts[n.split(".")[0]] != n}
errors = result.stderr.decode("utf-8").splitlines()
summary = errors.pop() if errors else ""
check(summary == f"orva3: {len(names) - 2} filas; 0 mensajes sin resultados; 2 archivos con errores; "
      f"{len(copies)} repetidos", f"summary line {summary!r}")
copy_lines = [f"{n}: es copia de {first} (las mismas respuestas)" for n, first in copies.items()]
check([e for e in errors if " es copia de " in e] == copy_lines,
      f"standard error does not name the copies: {errors}")
errors = [e for e in errors if " es copia de " not in e]
check(errors and all(e.startswith(("danado.sav: ", "falta.sav: ")) for e in errors)
      and any(e.startswith("danado.sav: ") for e in errors)
      and any(e.startswith("falta.sav: ") for e in errors),
      f"standard error names other files or misses one: {errors}")

raw = result.stdout
check(not raw.startswith(b"\xef\xbb\xbf"), "the table starts with a byte-order mark")
check(raw.endswith(b"\r\n") and raw.count(b"\n") == raw.count(b"\r\n"),
      "a line of the table does not end with CR LF")
rows = list(csv.reader(io.StringIO(raw.decode("utf-8"), newline="")))
header, body_rows = rows[0], rows[1:]
check(len(set(header)) == len(header) == 448, f"header of {len(header)} columns, or repeated")
check(all(len(r) == len(header) for r in rows), "rows of different lengths")
kept = [n for n in names if n not in ("danado.sav", "falta.sav")]
check([r[0] for r in body_rows] == kept, f"rows {[r[0] for r in body_rows]}, expected {kept}")
check([r[header.index("duplicado_de")] for r in body_rows] == [copies.get(n, "") for n in kept],
      "duplicado_de does not name the first form of each sheet")

chart_columns = [c for c in header if re.fullmatch(r"(r\d[ab]?|dura|suave)_(act|ant|comb|dif)", c)]
check(len(chart_columns) == 92, f"{len(chart_columns)} chart columns")
answer_columns = header[1:28]
for row in body_rows:
    values = dict(zip(header, row))
    (save, report, _), complete = sheets[row[0].split(".")[0]]
    where = row[0]
    answers = save.split(b"\n")[1:28]
    check([values[c] for c in answer_columns] == [a.decode("cp437") for a in answers],
          f"{where}: the answers differ from the save file's")
    check(values["completo"] == str(complete), f"{where}: completo is {values['completo']}")
    digits = save.split(b"\n")[28].decode("ascii")
    ratings = [values[f"af{i // 2 + 1}_{('act', 'ant')[i % 2]}"] for i in range(282)]
    check(ratings == [d if d != "0" else "" for d in digits],
          f"{where}: the item ratings differ from the save file's")
    figures = report_figures(report)
    check(sorted(figures) == sorted(chart_columns),
          f"{where}: the report's chart rows are not the table's columns")
    for column in chart_columns:
        check(values[column] == figures.get(column),
              f"{where}: {column} is {values[column]}, the report shows {figures.get(column)}")
    for pattern, prefix, places in ((ASPIRATION, "asp", 14), (TRAIT, "rasgo", 5)):
        shown = report_picks(report, pattern, prefix)
        for k in range(1, places + 1):
            pair = (values[f"{prefix}{k}_act"], values[f"{prefix}{k}_ant"])
            if f"{prefix}{k}_act" in shown:
                check(pair == (shown[f"{prefix}{k}_act"], shown[f"{prefix}{k}_ant"]),
                      f"{where}: {prefix}{k} is {pair}, the report shows another pair")
            else:
                check("0" in pair, f"{where}: {prefix}{k} is {pair}, which the report leaves out")

sessions.finish()

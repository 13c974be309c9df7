#!/usr/bin/env python3
"""`orva3 --xlsx` against `orva3 --tabla` on the same inputs (save files, saved bodies, a
damaged file, a message, an mbox, a Maildir, and a sheet whose answers look like
formulas, dates and numbers): the same standard error and exit status, and a workbook
that LibreOffice (headless, its CSV export of every sheet) and pandas with openpyxl read
back as the table's CSV and the codebook, cell for cell, each text a text, each figure a
number with two decimals, each rating a whole number, the header row frozen.

Then the spreadsheet CSV (`--tabla --excel`) as LibreOffice imports it in Spanish: no
answer becomes a formula, where the same answers without the apostrophe do.

Every tool is needed: a missing one is a failure, never a skip.
Usage: workbook_matches_table.py PROGRAM CASES_DIR
"""
import csv
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile

from sessions import check, finish

program, cases = os.path.abspath(sys.argv[1]), sys.argv[2]

try:
    import openpyxl
    import pandas
except ImportError as missing:
    print(f"{missing}: pandas and openpyxl are needed (python3-pandas python3-openpyxl)")
    sys.exit(1)
if not shutil.which("soffice"):
    print("LibreOffice's soffice is needed (libreoffice-calc-nogui)")
    sys.exit(1)

# Answers that a spreadsheet would take for something else, with what it would make of them.
LOOKALIKES = [
    "=1+1",                        # a formula
    '=HYPERLINK("http://x.example/";"clic")',
    "=cmd|' /c calc'!a0",
    "+34 600 000 000",
    "-3",
    "@SUMA(A1)",
    "1/2",                         # a date
    "2026-12-16",
    "0012",                        # a number without its zeros
    "50%",
    "1e5",
    "VERDADERO",
    "  espacios delante",
]
FORMULAS = [a for a in LOOKALIKES if a[0] in "=+-@"]

TEXT_COLUMNS = re.compile(r"archivo|remitente|fecha_envio|id_mensaje")
FIGURE_COLUMNS = re.compile(r"(r[1-7][ab]?|dura|suave)_(act|ant|comb|dif)")
WHOLE_COLUMNS = re.compile(r"(af\d+|asp\d+|rasgo\d)_(act|ant)|completo|mensaje|respuestas_exactas")


def run(work, *args):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "ORVA3_CONSOLE": "cp437"}
    # The sanitized build's settings, when the tests run it.
    env.update({k: v for k, v in os.environ.items() if k.endswith("SAN_OPTIONS")})
    return subprocess.run([program, *args], cwd=work, capture_output=True, timeout=300, env=env)


def rows_of(data):
    return list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline="")))


def soffice(work, *args):
    """LibreOffice headless with a profile of its own, which a run leaves behind."""
    profile = tempfile.mkdtemp(dir=work)
    done = subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
                           *args], cwd=work, capture_output=True, timeout=300)
    check(done.returncode == 0, f"soffice {args}: {done.stderr.decode(errors='replace')}")


def column_kinds(header):
    """For each column, the kind its cells must have: text, figure, whole, or any."""
    kinds = []
    for i, name in enumerate(header):
        if TEXT_COLUMNS.fullmatch(name) or 1 <= i <= 27:
            kinds.append("text")
        elif FIGURE_COLUMNS.fullmatch(name):
            kinds.append("figure")
        elif WHOLE_COLUMNS.fullmatch(name):
            kinds.append("whole")
        else:
            kinds.append("any")
    return kinds


def compare_openpyxl(book, sheets):
    workbook = openpyxl.load_workbook(book)
    check(workbook.sheetnames == list(sheets), f"sheets {workbook.sheetnames}")
    for name, expected in sheets.items():
        if name not in workbook.sheetnames:
            continue
        sheet = workbook[name]
        check(sheet.freeze_panes == "A2", f"{name}: frozen at {sheet.freeze_panes}")
        cells = list(sheet.iter_rows())
        check(len(cells) == len(expected), f"{name}: {len(cells)} rows, not {len(expected)}")
        kinds = column_kinds(expected[0]) if name == "resultados" else ["any"] * len(expected[0])
        for r, (row, fields) in enumerate(zip(cells, expected)):
            check(len(row) == len(fields), f"{name} row {r}: {len(row)} cells")
            for cell, field, kind, column in zip(row, fields, kinds, expected[0]):
                where = f"{name} {cell.coordinate} ({column})"
                value = cell.value
                if field == "":
                    check(value is None, f"{where}: {value!r} where the CSV is empty")
                    continue
                if r == 0 or kind == "text":
                    check(cell.data_type == "s" and value == field,
                          f"{where}: {value!r} ({cell.data_type}), not the text {field!r}")
                elif kind == "figure":
                    check(cell.data_type == "n" and cell.number_format == "0.00" and
                          f"{value:.2f}" == field, f"{where}: {value!r}, not the figure {field}")
                elif kind == "whole":
                    check(isinstance(value, int) and cell.number_format == "General" and
                          str(value) == field, f"{where}: {value!r}, not the number {field}")
                else:
                    shown = value if cell.data_type == "s" else f"{value:.{field[::-1].find('.')}f}" \
                        if "." in field else str(value)
                    check(cell.data_type in "sn" and shown == field,
                          f"{where}: {value!r} ({cell.data_type}), not {field!r}")


def compare_pandas(book, sheets):
    # Without a dtype pandas would guess numbers in texts that look like them, as it does
    # in a CSV; with dtype=object each cell comes as openpyxl reads it.
    frames = pandas.read_excel(book, sheet_name=None, dtype=object)
    check(list(frames) == list(sheets), f"pandas reads the sheets {list(frames)}")
    for name, expected in sheets.items():
        frame = frames.get(name)
        if frame is None:
            continue
        check(list(frame.columns) == expected[0], f"pandas: the columns of {name}")
        check(frame.shape == (len(expected) - 1, len(expected[0])), f"pandas: {name} {frame.shape}")
        kinds = column_kinds(expected[0]) if name == "resultados" else ["any"] * len(expected[0])
        for r, fields in enumerate(expected[1:frame.shape[0] + 1]):
            for c, (field, kind) in enumerate(zip(fields, kinds)):
                value = frame.iat[r, c]
                where = f"pandas {name}[{r}, {expected[0][c]}]"
                if field == "":
                    check(pandas.isna(value), f"{where}: {value!r} where the CSV is empty")
                elif isinstance(value, str):
                    check(value == field and kind in ("text", "any"), f"{where}: {value!r}")
                else:
                    check(kind != "text" and float(value) == float(field),
                          f"{where}: {value!r}, not {field!r}")


def compare_libreoffice(work, book, sheets):
    # Every sheet into a CSV of its own, each cell as the sheet shows it, UTF-8.
    soffice(work, "--convert-to",
            "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1",
            "--outdir", "libreoffice", book)
    for name, expected in sheets.items():
        path = os.path.join(work, "libreoffice", f"tabla-{name}.csv")
        if not os.path.exists(path):
            check(False, f"LibreOffice wrote no {path}")
            continue
        with open(path, "rb") as f:
            rows = rows_of(f.read())
        check(len(rows) == len(expected), f"LibreOffice: {name} has {len(rows)} rows")
        for r, (row, fields) in enumerate(zip(rows, expected)):
            for c, (value, field) in enumerate(zip(row, fields)):
                check(value == field, f"LibreOffice: {name} row {r}, {expected[0][c]}: "
                                      f"{value!r}, not {field!r}")
            check(len(row) == len(fields), f"LibreOffice: {name} row {r} has {len(row)} cells")


def check_excel_csv(work, inputs):
    """The spreadsheet CSV imported by LibreOffice in Spanish: no formula, where the
    standard CSV of the same answers gives some."""
    for form, separator, guarded in (["--excel"], 59, True), ([], 44, False):
        done = run(work, "--tabla", *form, *inputs)
        name = "guardada" if guarded else "sin_guarda"
        with open(os.path.join(work, f"{name}.csv"), "wb") as f:
            f.write(done.stdout)
        soffice(work, f"--infilter=Text - txt - csv (StarCalc):{separator},34,76,1,,3082,false,true",
                "--convert-to", "xlsx", "--outdir", "importada", f"{name}.csv")
        path = os.path.join(work, "importada", f"{name}.xlsx")
        if not os.path.exists(path):
            check(False, f"LibreOffice imported no {name}.csv")
            continue
        sheet = openpyxl.load_workbook(path).active
        formulas = [c.coordinate for row in sheet.iter_rows() for c in row if c.data_type == "f"]
        if guarded:
            check(formulas == [], f"the spreadsheet CSV gave formulas in {formulas}")
            answers = [c.value for c in list(sheet.iter_rows())[1][1:len(LOOKALIKES) + 1]]
            for answer, value in zip(LOOKALIKES, answers):
                expected = "'" + answer if answer in FORMULAS else answer
                if answer in FORMULAS or answer[0] == " ":
                    check(value == expected, f"imported {answer!r} as {value!r}")
        else:
            made = len([a for a in FORMULAS if a[0] == "="])
            check(len(formulas) >= made,
                  f"without the apostrophe LibreOffice made formulas only of {formulas}")


def main():
    work = tempfile.mkdtemp(prefix="orva3-workbook-")
    try:
        for case in ("table_of_answer_files", "table_of_mailboxes"):
            shutil.copytree(os.path.join(cases, case, "files"), work, dirs_exist_ok=True)
        # The complete sheet with answers that look like something else.
        with open(os.path.join(work, "completa.sav"), "rb") as f:
            lines = f.read().split(b"\n")
        for i, answer in enumerate(LOOKALIKES):
            lines[1 + i] = answer.encode("cp437")
        with open(os.path.join(work, "parecidas.sav"), "wb") as f:
            f.write(b"\n".join(lines))
        inputs = ["parecidas.sav", "completa.sav", "parcial.sav", "juan, correo.txt",
                  "correo_codificado.txt", "danado.sav", "buzon.mbox", "correo", "ana.eml"]

        table = run(work, "--tabla", *inputs)
        book = run(work, "--xlsx", "tabla.xlsx", *inputs)
        check(table.returncode == 1, f"--tabla exits {table.returncode}: the damaged file")
        check(book.returncode == table.returncode, f"--xlsx exits {book.returncode}")
        check(book.stderr == table.stderr,
              f"--xlsx says {book.stderr!r}, --tabla {table.stderr!r}")
        check(book.stdout == b"", "--xlsx writes nothing on standard output")
        codebook = run(work, "--codigos")
        sheets = {"resultados": rows_of(table.stdout), "codigos": rows_of(codebook.stdout)}
        check(len(sheets["resultados"]) > 8, "the table has the inputs' rows")
        check(sheets["resultados"][1][1:len(LOOKALIKES) + 1] == LOOKALIKES,
              "the standard CSV keeps the answers exact")
        book_path = os.path.join(work, "tabla.xlsx")
        if os.path.exists(book_path):
            compare_openpyxl(book_path, sheets)
            compare_pandas(book_path, sheets)
            compare_libreoffice(work, book_path, sheets)
        else:
            check(False, "no tabla.xlsx")
        check_excel_csv(work, ["parecidas.sav"])
    finally:
        shutil.rmtree(work, ignore_errors=True)
    finish()


main()

#!/usr/bin/env python3
"""Messages that anyone could send to the results address, generated here: a Subject of
100 MB, 200,000 parts, a part's header field of 100 MB, each among ordinary results
messages in an mbox. Each gives
its row where its results body stands within what is read, the cut is named on
standard error with the message (its fields shown cut to 60 characters), and the
messages after it are read. Their time and memory are measured in bench/mail_bench.cpp.

Usage: mail_hostile.py PROGRAM RECORDING_OPENER
"""
import csv
import io
import os
import sys
import tempfile
import urllib.parse

import sessions
from sessions import check

program = os.path.realpath(sys.argv[1])
opener = os.path.realpath(sys.argv[2])
sheet = sessions.session(program, opener, b"~?5\nparte 1\nAna Ruiz\n~f\n\n")
body = urllib.parse.unquote(sheet[2].split("&body=", 1)[1]).encode("utf-8")
CUT = ("AVISO: El mensaje pasa de los límites de lectura (64 KiB por campo, 1 MiB por "
       "encabezado, 10000 partes); lo que pasa de ellos no se leyó.")


def message(n, subject=b"ORVA3 results", parts=0, part_field=b""):
    head = (b"From ana@example.org Wed Dec 16 09:30:00 2026\nFrom: Ana <ana@example.org>\n"
            b"Date: Wed, 16 Dec 2026 09:30:00 -0600\nMessage-ID: <m%d@example.org>\n"
            b"Subject: " % n + subject + b"\nMIME-Version: 1.0\n")
    plain = b"Content-Type: text/plain; charset=utf-8\n\n" + body + b"\n"
    if part_field:
        return (head + b"Content-Type: multipart/mixed; boundary=b\n\n--b\nX-Relleno: "
                + part_field + b"\n" + plain + b"--b--\n\n")
    if not parts:
        return head + plain + b"\n"
    filler = b"".join(b"--b\nContent-Type: text/plain\n\nparte %d\n" % i for i in range(parts))
    return (head + b"Content-Type: multipart/mixed; boundary=b\n\n--b\n" + plain + filler
            + b"--b--\n\n")


with tempfile.TemporaryDirectory() as work:
    box = (message(1) + message(2, subject=b"x" * 100_000_000) + message(3, parts=200_000)
           + message(4, part_field=b"y" * 100_000_000) + message(5))
    with open(os.path.join(work, "buzon.mbox"), "wb") as f:
        f.write(box)
    del box
    result = sessions.run(program, opener, work, b"", "--tabla", "buzon.mbox")
    rows = list(csv.DictReader(io.StringIO(result.stdout.decode("utf-8"), newline="")))
    errors = result.stderr.decode("utf-8").splitlines()
    check([r["mensaje"] for r in rows] == ["1", "2", "3", "4", "5"],
          f"rows of the messages {[r['mensaje'] for r in rows]}")
    check(all(r["nombre"] == "Ana Ruiz" and r["af1_act"] == rows[0]["af1_act"] for r in rows),
          "a row that is not the sheet's")
    shown = "(De: Ana <ana@example.org>, Fecha: Wed, 16 Dec 2026 09:30:00 -0600, Asunto: {}): "
    # Every message carries the same sheet: the later ones are its copies.
    copy = "es copia de buzon.mbox#1 (las mismas respuestas)"
    check(errors == [f"buzon.mbox#2 {shown.format('x' * 60)}{CUT}",
                     f"buzon.mbox#2 {shown.format('x' * 60)}{copy}",
                     f"buzon.mbox#3 {shown.format('ORVA3 results')}{CUT}",
                     f"buzon.mbox#3 {shown.format('ORVA3 results')}{copy}",
                     f"buzon.mbox#4 {shown.format('ORVA3 results')}{CUT}",
                     f"buzon.mbox#4 {shown.format('ORVA3 results')}{copy}",
                     f"buzon.mbox#5 {shown.format('ORVA3 results')}{copy}",
                     "orva3: 5 filas; 0 mensajes sin resultados; 0 archivos con errores; "
                     "4 repetidos"],
          f"standard error: {[e[:200] for e in errors]}")
    check(result.returncode == 0, f"exit status {result.returncode}")

sessions.finish()

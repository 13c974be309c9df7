#!/usr/bin/env python3
"""A folder file that holds every message twice, as a mail program's sync leaves it:
the real mutt sends three people's results (one of them twice, so two messages with
their own Message-IDs carry the same answers) and keeps each sent message in its mbox
record; the record is then doubled, each message followed later by a copy with its
Message-ID. `orva3 --tabla` gives every message its row and marks each later copy with
the first one's name (`duplicado_de`), one line on standard error per copy, counted in
the summary; `orva3 --analisis` counts the first copies only: its figures are those of
the three save files, and its report lists the copies it left out.

Usage: copies_in_folder.py PROGRAM RECORDING_OPENER
"""
import csv
import io
import mailbox
import os
import re
import shutil
import subprocess
import sys
import tempfile

import sessions
from sessions import check

program = os.path.realpath(sys.argv[1])
opener = os.path.realpath(sys.argv[2])
if not shutil.which("mutt"):
    print("mutt is not installed (.ci/install-deps installs it)")
    sys.exit(1)


def run(work, *args):
    return sessions.run(program, opener, work, b"", *args)


def send_with_mutt(work, address):
    """mutt in batch mode sends the mailto: address; its record keeps the message."""
    muttrc = os.path.join(work, "muttrc")
    if not os.path.exists(muttrc):
        with open(os.path.join(work, "send.sh"), "w") as f:
            f.write("#!/bin/sh\ncat > /dev/null\n")
        os.chmod(os.path.join(work, "send.sh"), 0o755)
        with open(muttrc, "w") as f:
            f.write(f'set sendmail="{work}/send.sh"\nset from="ana@example.org"\n'
                    'set use_from=yes\nset charset="utf-8"\nset send_charset="utf-8"\n'
                    f'set record="{work}/Enviados"\nset copy=yes\nset hostname="example.org"\n')
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": work, "LANG": "C.UTF-8"}
    subprocess.run(["mutt", "-n", "-F", muttrc, address], cwd=work, env=env,
                   stdin=subprocess.DEVNULL, capture_output=True, timeout=60)


with tempfile.TemporaryDirectory() as work:
    people = [sessions.session(program, opener, f"~?{seed}\n~f\n\n".encode())
              for seed in (11, 12, 13)]
    for number, (save, _, _) in enumerate(people):
        with open(os.path.join(work, f"hoja{number}.sav"), "wb") as f:
            f.write(save)
    sent = [0, 1, 2, 0]  # whose results each message carries, in the record's order
    for person in sent:
        send_with_mutt(work, people[person][2])
    with open(os.path.join(work, "Enviados"), "rb") as f:
        record = f.read()
    with open(os.path.join(work, "Carpeta"), "wb") as f:
        f.write(record + record)

    folder = mailbox.mbox(os.path.join(work, "Carpeta"))
    ids = [m["Message-ID"] for m in folder]
    owners = sent + sent
    check(len(ids) == 8 and len(set(ids)) == 4,
          f"the folder holds {len(ids)} messages with {len(set(ids))} Message-IDs")
    # The first copy of each message: the earliest with its Message-ID or its answers.
    expected = []
    for i in range(len(ids)):
        first = next(j for j in range(i + 1) if ids[j] == ids[i] or owners[j] == owners[i])
        expected.append("" if first == i else f"Carpeta#{first + 1}")

    table = run(work, "--tabla", "Carpeta")
    stderr = table.stderr.decode("utf-8")
    rows = list(csv.DictReader(io.StringIO(table.stdout.decode("utf-8"), newline="")))
    check(table.returncode == 0, f"--tabla: status {table.returncode}: {stderr}")
    check(len(rows) == len(ids), f"{len(rows)} rows for {len(ids)} messages")
    header = next(csv.reader(io.StringIO(table.stdout.decode("utf-8"), newline="")))
    check(header[header.index("respuestas_exactas") + 1] == "duplicado_de",
          "duplicado_de does not follow respuestas_exactas")
    check([r["duplicado_de"] for r in rows] == expected,
          f"duplicado_de {[r['duplicado_de'] for r in rows]}, expected {expected}")
    copies = [i for i, first in enumerate(expected) if first]
    for i in copies:
        reason = "el mismo Message-ID" if ids[i] in ids[:i] and ids.index(ids[i]) == \
            int(expected[i].split("#")[1]) - 1 else "las mismas respuestas"
        # The message as a mail program shows it, then what it copies.
        line = re.compile(rf"Carpeta#{i + 1} \(De: .*\): es copia de {expected[i]} \({reason}\)")
        check(any(line.fullmatch(l) for l in stderr.splitlines()),
              f"standard error lacks {line.pattern!r}: {stderr}")
    summary = f"orva3: 8 filas; 0 mensajes sin resultados; 0 archivos con errores; {len(copies)} repetidos"
    check(stderr.splitlines()[-1:] == [summary], f"summary {stderr.splitlines()[-1:]}")

    os.mkdir(os.path.join(work, "folder"))
    os.mkdir(os.path.join(work, "saves"))
    analysis = run(os.path.join(work, "folder"), "--analisis", "../Carpeta")
    saves = run(os.path.join(work, "saves"), "--analisis", "../hoja0.sav", "../hoja1.sav",
                "../hoja2.sav")
    said = analysis.stderr.decode("utf-8")
    check(analysis.returncode == 0, f"--analisis: status {analysis.returncode}: {said}")
    check(analysis.stdout == saves.stdout and saves.stdout.count(b"\r\n") == 10085,
          "the folder's analysis differs from that of the three save files")
    check(f"orva3: 8 hojas; 0 mensajes sin resultados; 0 archivos con errores; {len(copies)} repetidos"
          in said.splitlines(), f"the analysis's summary: {said}")
    check(f"AVISO: El análisis deja fuera {len(copies)} hojas repetidas y cuenta la primera copia "
          "de cada una" in said.splitlines(), f"the analysis does not say what it left out: {said}")
    with open(os.path.join(work, "folder", "orva3-analisis.htm"), encoding="ascii") as f:
        page = f.read()
    check("Hojas de respuestas le&#237;das: <b>8</b>; el an&#225;lisis usa <b>3</b>" in page,
          "the report does not say how many sheets it read and used")
    listed = re.findall(r"<tr><td>\.\./(Carpeta#\d+)</td><td>Repetida: es copia de "
                        r"\.\./(Carpeta#\d+),", page)
    check(listed == [(f"Carpeta#{i + 1}", expected[i]) for i in copies],
          f"the report lists {listed}")

sessions.finish()

#!/usr/bin/env python3
"""Every results message becomes its row, or is named as an error.

Real sessions' results are sent by the real mutt (batch mode, sendmail pointed at a
script that keeps the message) and kept in an mbox that mutt writes itself (mbox_type
mbox, with Content-Length and unquoted "From " lines in bodies), among them an ordinary
message whose body has a line "From my phone, with love", a forward of two people's
results as mutt attaches them, a message with a body and the same person's orva3.sav,
a message with one person's body and another's save file, a reply that only quotes
results and a results message whose ratings were lost. Then:

- the table reaches every message: as many as Python's mailbox.mbox finds, once the
  messages that it splits inside a Content-Length are joined again (it ignores that
  field), on this mbox and on the others of the tests;
- each results body and attached save file gives its row, in order (FILE#N:K for the
  later ones of a message), the same person's body and save file one row, the whole one;
- the ordinary message and the quoted reply are "no contiene", the damaged results
  message an error with its reason, named as a mail program shows it; exit status 1;
- an unparsable message in the middle of an mbox is reported and the reading goes on;
- a text file with two bodies and a pasted mailto: address give their rows.

Usage: mail_every_message.py PROGRAM RECORDING_OPENER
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
import urllib.parse

import sessions
from sessions import check

program = os.path.realpath(sys.argv[1])
opener = os.path.realpath(sys.argv[2])

if not shutil.which("mutt"):
    print("mutt is not installed (.ci/install-deps installs it)")
    sys.exit(1)

ana = sessions.session(program, opener, b"~?7\nparte 1\nAna Ruiz\n~f\n\n")
juan = sessions.session(program, opener, b"~?13\nparte 1\nJuan Sosa\n~f\n\n")


def decoded(address):
    return urllib.parse.unquote(address.split("&body=", 1)[1])


def table(work, *names):
    result = sessions.run(program, opener, work, b"", "--tabla", *names)
    rows = list(csv.reader(io.StringIO(result.stdout.decode("utf-8"), newline="")))
    return result, [dict(zip(rows[0], row)) for row in rows[1:]], \
        result.stderr.decode("utf-8").splitlines()


def mutt_send(work, subject, body, attachments=(), sender="ana@example.org", realname="Ana"):
    """Sends a message with mutt in batch mode; its copy goes into box.mbox as mutt
    writes an mbox, the sent message into sent.eml."""
    muttrc, env = sessions.mutt_set_up(
        work, "sent.eml", f'set from="{sender}"\nset realname="{realname}"\n'
        f'set record="{work}/box.mbox"\nset copy=yes\nset mbox_type=mbox\n')
    with open(os.path.join(work, "body.txt"), "w", encoding="utf-8") as f:
        f.write(body)
    command = ["mutt", "-n", "-F", muttrc, "-s", subject]
    if attachments:
        command += ["-a", *attachments, "--"]
    with open(os.path.join(work, "body.txt"), "rb") as body_file:
        done = subprocess.run(command + ["resultados@example.org"], cwd=work, env=env,
                              stdin=body_file, capture_output=True, timeout=60)
    check(done.returncode == 0, f"mutt failed: {done.stderr!r}")
    with open(os.path.join(work, "sent.eml"), "rb") as f:
        return f.read()


def python_count(path):
    """The messages of an mbox as Python's mailbox.mbox splits it, with those that fall
    inside a message's Content-Length joined to it again."""
    box = mailbox.mbox(path)
    keys = box.keys()
    toc = box._toc  # the offsets of Python's own split
    with open(path, "rb") as f:
        data = f.read()
    count, covered = 0, -1
    for key in keys:
        start, stop = toc[key]
        if start < covered:
            continue
        count += 1
        raw = data[start:stop]
        header_end = raw.find(b"\n\n")
        length = re.search(rb"(?im)^content-length:\s*(\d+)", raw[:header_end])
        covered = start + header_end + 2 + int(length.group(1)) if length and header_end >= 0 else -1
    return count


def reached(rows, errors, name):
    """The messages of the mailbox `name` that the table reached: with a row or a line."""
    places = {int(r["mensaje"]) for r in rows if r["archivo"].split("#")[0] == name}
    places |= {int(m.group(1)) for m in (re.match(re.escape(name) + r"#(\d+)", e) for e in errors)
               if m}
    return places


GREETING = "Hola:\n\nAquí van mis resultados.\n\n"

with tempfile.TemporaryDirectory() as work:
    for name, sheet in (("ana", ana), ("juan", juan)):
        with open(os.path.join(work, name + ".sav"), "wb") as f:
            f.write(sheet[0])
    _, refs, _ = table(work, "ana.sav", "juan.sav")
    check(len(refs) == 2, "the save files give no rows")
    subject = "ORVA3 results (¡Por favor envíenos este mensaje!)"
    ana_mail = mutt_send(work, subject, GREETING + decoded(ana[2]))
    mutt_send(work, "Una pregunta", "Hola\nFrom my phone, with love\nPedro\n", sender="pedro@example.org",
              realname="Pedro")
    juan_mail = mutt_send(work, subject, decoded(juan[2]))
    for name, mail in (("ana.eml", ana_mail), ("juan.eml", juan_mail)):
        with open(os.path.join(work, name), "wb") as f:
            f.write(mail)
    mutt_send(work, "Fwd: resultados de dos personas", "Les reenvío los dos.\n",
              attachments=["ana.eml", "juan.eml"])
    mutt_send(work, subject, decoded(ana[2]), attachments=["ana.sav"])
    mutt_send(work, subject, decoded(ana[2]), attachments=["juan.sav"])
    mutt_send(work, "Re: " + subject, "Gracias.\n\n" + "".join(
        "> " + line + "\n" for line in decoded(ana[2]).split("\n")))
    lost = re.sub(r"\n[0-9]{282}\n", "\n", decoded(juan[2]))
    mutt_send(work, subject, lost)

    box = os.path.join(work, "box.mbox")
    with open(box, "rb") as f:
        check(b"Content-Length:" in f.read(), "mutt wrote no Content-Length")
    result, rows, errors = table(work, "box.mbox")
    check(python_count(box) == 8, f"Python finds {python_count(box)} messages")
    check(reached(rows, errors, "box.mbox") == set(range(1, 9)),
          f"the table reaches {sorted(reached(rows, errors, 'box.mbox'))}: {errors}")
    expected = [("box.mbox", 1, refs[0]), ("box.mbox", 3, refs[1]), ("box.mbox", 4, refs[0]),
                ("box.mbox#4:2", 4, refs[1]), ("box.mbox", 5, refs[0]), ("box.mbox", 6, refs[0]),
                ("box.mbox#6:2", 6, refs[1])]
    check(len(rows) == len(expected), f"{len(rows)} rows: {[(r['archivo'], r['mensaje']) for r in rows]}")
    for row, (archivo, place, ref) in zip(rows, expected):
        check(row["archivo"] == archivo and row["mensaje"] == str(place),
              f"row of {row['archivo']} #{row['mensaje']}, expected {archivo} #{place}")
        same = [c for c in ref if c not in ("archivo", "remitente", "fecha_envio", "id_mensaje",
                                           "mensaje", "respuestas_exactas", "duplicado_de")]
        check(all(row[c] == ref[c] for c in same),
              f"{archivo} #{place}: the row differs from {ref['nombre']}'s save file")
    shown = "(De: {}, Fecha: {}, Asunto: {})"
    dates = [m["Date"] for m in mailbox.mbox(box) if m["Date"]]
    check(f"box.mbox#2 " + shown.format("Pedro <pedro@example.org>", dates[1], "Una pregunta")
          + ": no contiene resultados del ORVA III" in errors, f"the ordinary message: {errors}")
    check(f"box.mbox#7 " + shown.format("Ana <ana@example.org>", dates[6], ("Re: " + subject)[:60])
          + ": no contiene resultados del ORVA III" in errors, f"the quoted reply: {errors}")
    check(f"box.mbox#8 " + shown.format("Ana <ana@example.org>", dates[7], subject)
          + ": parece un mensaje de resultados, pero no fue posible leerlo: faltan las líneas "
          "de las afirmaciones" in errors, f"the damaged message: {errors}")
    check(errors[-1] == "orva3: 7 filas; 2 mensajes sin resultados; 1 archivos con errores; "
          "5 repetidos",
          f"summary {errors[-1]}")
    check(result.returncode == 1, f"exit status {result.returncode}")

    # Bytes that are no message between two messages: reported, and the reading goes on.
    with open(box, "rb") as f:
        whole = f.read()
    first = whole.index(b"\nFrom ", 1) + 1
    with open(os.path.join(work, "roto.mbox"), "wb") as f:
        f.write(whole[:first] + b"From nadie Wed Dec 16 09:30:00 2026\nesto no es un mensaje\n\n"
                + whole[first:])
    result, rows, errors = table(work, "roto.mbox")
    check(len(rows) == 7 and result.returncode == 1, f"{len(rows)} rows past the broken message")
    check("roto.mbox#2 (De: , Fecha: , Asunto: ): ERROR: No fue posible leer este mensaje; "
          "se siguió con el siguiente." in errors, f"the broken message: {errors}")
    check(python_count(os.path.join(work, "roto.mbox")) == 9, "Python's count of roto.mbox")
    check(reached(rows, errors, "roto.mbox") == set(range(1, 10)), "roto.mbox not reached whole")

    # The other mboxes of the tests: every message reached, as Python counts them.
    here = os.path.dirname(os.path.realpath(__file__))
    for other in (os.path.join(here, "cases", "table_of_mailboxes", "files", "buzon.mbox"),):
        _, rows, errors = table(os.path.dirname(other), os.path.basename(other))
        check(len(reached(rows, errors, "buzon.mbox")) == python_count(other),
              f"{other}: the table reaches {len(reached(rows, errors, 'buzon.mbox'))} messages")

    # A text file with two bodies (Outlook saves selected messages so), and a whole
    # mailto: address pasted into a text file.
    with open(os.path.join(work, "dos.txt"), "w", encoding="utf-8") as f:
        f.write("De: Ana\n\n" + decoded(ana[2]) + "\n\nDe: Juan\n\n" + decoded(juan[2]) + "\n")
    with open(os.path.join(work, "direccion.txt"), "w", encoding="ascii") as f:
        f.write(juan[2] + "\n")
    result, rows, errors = table(work, "dos.txt", "direccion.txt")
    check([r["archivo"] for r in rows] == ["dos.txt", "dos.txt#2", "direccion.txt"],
          f"text files give {[r['archivo'] for r in rows]}: {errors}")
    for row, ref in zip(rows, (refs[0], refs[1], refs[1])):
        check(row["af1_act"] == ref["af1_act"] and row["nombre"] == ref["nombre"]
              and row["rasgo5_ant"] == ref["rasgo5_ant"], f"{row['archivo']}: not its sheet")
    check(result.returncode == 0, f"text files: exit status {result.returncode}: {errors}")

sessions.finish()

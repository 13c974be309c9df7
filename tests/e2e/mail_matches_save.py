#!/usr/bin/env python3
"""Results mail as it really arrives, read by the table and checked against the save
files of the sessions that sent it.

Real sessions (long typed answers, random fills, a sheet with empty answers and
unanswered ratings) leave their save file, their text report and, through the
recording opener, their mailto: address. Each body is then sent the way mail programs
send it, built with Python's email package: flowed text (with and without DelSp), quoted-
printable and base64, multipart/alternative with a hard-wrapped plain part, HTML alone,
Latin-9, a reply around the body, the encoded body pasted and broken anywhere, the save
file attached; and kept as files: the report's copy block and bodies hard-wrapped at 66,
72 and 76 columns. The messages also go into an mbox (with an ordinary message among
them) and a Maildir. `orva3 --tabla` on all of it must give one row per results body
whose figures, picks and item ratings equal those of the session's save file, whose
answers are the save's (all their text in order, and each answer itself where
respuestas_exactas is 1), with the message's sender, date, Message-ID and place.

With --mutt, a body sent by the real mutt (batch mode, sendmail pointed at a script
that keeps the message) is checked the same way; without mutt the test is skipped (77).

With --neomutt, answers that end with spaces go through the real neomutt with
text_flowed, which keeps each such space as a soft break: the row must still come out,
every answer told apart for certain and as the save file holds it. Without neomutt the
test fails (.ci/install-deps installs it).

Usage: mail_matches_save.py PROGRAM RECORDING_OPENER [--mutt | --neomutt]
"""
import csv
import email.message
import email.policy
import html
import io
import mailbox
import os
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
with_mutt = "--mutt" in sys.argv[3:]
with_neomutt = "--neomutt" in sys.argv[3:]


def run(work, script, *args):
    return sessions.run(program, opener, work, script, *args)


def session(script):
    return sessions.session(program, opener, script)


LONG = [
    "Ana Lucía Fernández de la Vega Ortiz",
    "Villa Serena, en la Provincia Central de un país del sur, junto al río grande",
    "Puerto Claro, Región del Norte, País, en una casa frente al mar que ya no existe",
    "Marzo 14, 1975",
    "Maestra de escuela primaria durante veinte años en un pueblo de la sierra, luego "
    "traductora de textos técnicos y ahora bibliotecaria en la ciudad, con un 50% de "
    "jornada & algo más de \"voluntariado\" los fines de semana",
    "From the start: costurera, vendedora de libros usados y correctora de pruebas para "
    "una editorial pequeña que publicaba poesía",
    "Literatura, matemáticas y música; en la universidad, filología clásica",
    "Jardinería, canto coral, caminatas largas por la montaña y la fotografía de aves "
    "migratorias en los humedales del valle",
    "Servir a los demás, seguir aprendiendo toda la vida y escribir un libro sobre las "
    "plantas medicinales que usaba mi abuela",
    "La búsqueda de sentido tras una pérdida, y luego la curiosidad por lo que no se ve",
    "Desde 1998", "Desde 2003", "Desde 2005, con algunos libros leídos más de una vez",
    "Desde 2010", "Desde 2012",
    "1", "Muy dudosa, porque las descripciones se parecen mucho entre sí y me reconozco en varias",
    "2", "Algo dudosa", "4", "Moderada", "5", "Bastante segura", "6", "Segura", "7",
    "Muy segura",
]
sheets = {
    "largas": session(("~?7\nparte 1\n" + "\n".join(LONG) + "\n~f\n\n").encode("cp437")),
    "azar": session(b"~?13\n~f\n\n"),
    "vacias": session('Zoë "la" Peña\nCalle 1\nparte 2\n35\n71\n4\n~f\n\n'.encode("cp437")),
}


def body_of(address):
    return address.split("&body=", 1)[1]


def decoded(address):
    return urllib.parse.unquote(body_of(address))


def message(sender, number, plain=None, html_text=None, cte="8bit", charset="utf-8",
            params=(), attachment=None, subject="ORVA3 results (¡Por favor envíenos este mensaje!)"):
    m = email.message.EmailMessage(policy=email.policy.SMTP)
    m["From"] = sender
    m["To"] = "resultados@example.org"
    m["Subject"] = subject
    m["Date"] = f"Wed, 16 Dec 2026 {number % 24:02d}:30:00 -0600"
    m["Message-ID"] = f"<r{number}@example.org>"
    if plain is not None:
        m.set_content(plain, cte=cte, charset=charset)
        for name, value in params:
            m.set_param(name, value)
        if html_text is not None:
            m.add_alternative(html_text, subtype="html")
    else:
        m.set_content(html_text, subtype="html", cte=cte)
    if attachment is not None:
        m.add_attachment(attachment, maintype="application", subtype="octet-stream",
                         filename="orva3.sav")
    return m


def hard_wrapped(text, width):
    lines = []
    for line in text.split("\n"):
        lines += textwrap.wrap(line, width, break_long_words=True, break_on_hyphens=False,
                               drop_whitespace=True) or [""]
    return "\n".join(lines)


def flowed(text, width, delete_space):
    """format=flowed as a mail program sends it: soft breaks end with a space; with
    DelSp the break may fall anywhere and the space is an added one."""
    def stuffed(line):
        return " " + line if line.startswith((" ", ">", "From ")) else line

    out = []
    for line in text.split("\n"):
        line = stuffed(line)
        while len(line) > width:
            if delete_space:
                cut = width
                out.append(line[:cut] + " ")
            else:
                cut = line.rfind(" ", 1, width) + 1
                if cut <= 1:
                    break
                out.append(line[:cut])
            line = stuffed(line[cut:])
        out.append(line)
    return "\n".join(out)


def as_html(text, line):
    return "".join(line(html.escape(part, quote=False)) for part in text.split("\n"))


def outlook_html(text):
    paragraph = lambda part: f"<p class=MsoNormal>{part or '<o:p>&nbsp;</o:p>'}<o:p></o:p></p>\n"
    return ("<html><head><style>p.MsoNormal {margin:0cm}</style></head><body lang=ES>"
            + as_html(text, paragraph) + "</body></html>")


def gmail_html(text):
    return ('<div dir="ltr">' + "<br>".join(html.escape(p, quote=False) for p in text.split("\n"))
            + "</div>")


def copy_block(report):
    lines = report.split("\n")
    start = next(i for i, l in enumerate(lines) if l.startswith("[Empieza"))
    end = next(i for i, l in enumerate(lines) if l.startswith("[Finaliza"))
    return "\n".join(lines[start + 1:end]) + "\n"


GREETING = "Hola:\n\nAquí van mis resultados del cuestionario.\n\n"
SIGNATURE = "\n-- \nAna\nBibliotecaria\n"

# Each form: a name, whether it is a message, whether its answers must be told apart for
# certain, and how the session's body becomes its bytes.
FORMS = [
    ("thunderbird", True, True, lambda s, n: message(
        "Ana <ana@example.org>", n, flowed(GREETING + decoded(s[2]) + SIGNATURE, 72, False),
        cte="quoted-printable", params=[("format", "flowed")])),
    ("apple_delsp", True, True, lambda s, n: message(
        "ana@example.org", n, flowed(decoded(s[2]), 70, True), cte="quoted-printable",
        params=[("format", "flowed"), ("delsp", "yes")])),
    ("apple_qp", True, True, lambda s, n: message(
        "Ana <ana@example.org>", n, decoded(s[2]), cte="quoted-printable")),
    ("outlook", True, True, lambda s, n: message(
        "Ana <ana@example.org>", n, hard_wrapped(decoded(s[2]), 76), cte="quoted-printable",
        html_text=outlook_html(decoded(s[2])))),
    ("gmail", True, True, lambda s, n: message(
        "Ana <ana@example.org>", n, hard_wrapped(decoded(s[2]), 74), cte="base64",
        html_text=gmail_html(decoded(s[2])))),
    ("gmail_plain", True, False, lambda s, n: message(
        "Ana <ana@example.org>", n, hard_wrapped(decoded(s[2]), 70))),
    ("ios_html", True, True, lambda s, n: message(
        "Ana <ana@example.org>", n, html_text=gmail_html(decoded(s[2])), cte="base64")),
    ("latin9", True, True, lambda s, n: message(
        "=?iso-8859-15?q?Ana_Mar=EDa?= <ana@example.org>", n, decoded(s[2]),
        charset="iso-8859-15", cte="8bit")),
    ("reply", True, True, lambda s, n: message(
        "Ana <ana@example.org>", n, GREETING + decoded(s[2]) + SIGNATURE + "\n"
        + "El 15/12/2026, resultados escribió:\n> Gracias por participar.\n> Junio 26, 2022\n")),
    ("pasted_encoded", True, True, lambda s, n: message(
        "Ana <ana@example.org>", n, GREETING + "\n".join(
            textwrap.wrap(body_of(s[2]), 60, break_long_words=True)) + SIGNATURE)),
    ("attached_save", True, True, lambda s, n: message(
        "Ana <ana@example.org>", n, "Adjunto el archivo de mis respuestas.\n",
        attachment=s[0])),
    ("copy_block", False, True, lambda s, n: copy_block(s[1]).encode("utf-8")),
    ("wrapped_66", False, False, lambda s, n: hard_wrapped(decoded(s[2]), 66).encode("utf-8")),
    ("wrapped_72", False, False, lambda s, n: hard_wrapped(decoded(s[2]), 72).encode("utf-8")),
    ("wrapped_76", False, False, lambda s, n: hard_wrapped(decoded(s[2]), 76).encode("utf-8")),
]

ORDINARY = message("Pedro <pedro@example.org>", 99, "Buenos días: ¿dónde está el cuestionario?\n",
                   subject="Una pregunta")
NOT_ROWS = ("archivo", "remitente", "fecha_envio", "id_mensaje", "mensaje", "respuestas_exactas",
            "duplicado_de")


def table(work, *names):
    result = run(work, b"", "--tabla", *names)
    rows = list(csv.reader(io.StringIO(result.stdout.decode("utf-8"), newline="")))
    return result, [dict(zip(rows[0], row)) for row in rows[1:]]


def answers(row, header):
    return [row[c] for c in header[1:28]]


def check_row(row, reference, header, where, exact_needed):
    for column in header:
        if column in NOT_ROWS or column in header[1:28]:
            continue
        if row[column] != reference[column]:
            check(False, f"{where}: {column} is {row[column]!r}, the save gives {reference[column]!r}")
            return
    exact = row["respuestas_exactas"] == "1"
    check(exact or not exact_needed, f"{where}: the answers are not told apart for certain")
    if exact:
        check(answers(row, header) == answers(reference, header),
              f"{where}: answers {answers(row, header)} differ from the save's")
    check(" ".join(a for a in answers(row, header) if a)
          == " ".join(a for a in answers(reference, header) if a),
          f"{where}: the answers' text differs from the save's")


def references(work):
    refs = {}
    for name, (save, _, _) in sheets.items():
        with open(os.path.join(work, name + ".sav"), "wb") as f:
            f.write(save)
        result, rows = table(work, name + ".sav")
        check(result.returncode == 0 and len(rows) == 1, f"{name}.sav does not give its row")
        refs[name] = rows[0]
    return refs


def sent_by(work, program, arguments, settings="", body=None):
    """The message that the real `program` (mutt or neomutt) sends in batch mode, its
    `sendmail` a script that keeps it: the kept message's path. `body` is its input."""
    muttrc, env = sessions.mutt_set_up(work, program + ".eml",
                                       'set from="ana@example.org"\nset record=""\n' + settings)
    subprocess.run([program, "-n", "-F", muttrc, *arguments], cwd=work, env=env,
                   capture_output=True, timeout=60,
                   **({"input": body} if body is not None else {"stdin": subprocess.DEVNULL}))
    return os.path.join(work, program + ".eml")


def mutt_message(work, address):
    """The body as the real mutt sends it from the mailto: address, in batch mode."""
    return sent_by(work, "mutt", [address])


def main_mutt():
    if not shutil.which("mutt"):
        print("SKIPPED: mutt is not installed")
        sys.exit(77)
    with tempfile.TemporaryDirectory() as work:
        refs = references(work)
        header = None
        for name, session_files in sheets.items():
            sent = mutt_message(work, session_files[2])
            check(os.path.exists(sent), f"{name}: mutt sent nothing")
            if not os.path.exists(sent):
                continue
            result, rows = table(work, sent)
            header = list(rows[0]) if rows else header
            check(result.returncode == 0 and len(rows) == 1,
                  f"{name}: mutt's message gives {len(rows)} rows, status {result.returncode}: "
                  f"{result.stderr.decode('utf-8', 'replace')}")
            if rows:
                check(rows[0]["remitente"] == "ana@example.org", f"{name}: sender {rows[0]['remitente']}")
                check_row(rows[0], refs[name], header, f"mutt {name}", True)


def with_trailing_spaces(save):
    """The save file with answers that end with spaces, one of them before an empty
    answer, as a person may type them."""
    lines = save.split(b"\n")
    lines[3] = lines[3].rstrip() + b" "
    lines[4] = b""
    lines[8] = "Bogotá, Colombia   ".encode("cp437")
    lines[12] = b"Desde 1998 "
    return b"\n".join(lines)


def main_neomutt():
    if not shutil.which("neomutt"):
        check(False, "neomutt is not installed: run .ci/install-deps")
        return
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "espacios.sav"), "wb") as f:
            f.write(with_trailing_spaces(sheets["largas"][0]))
        result, refs = table(work, "espacios.sav")
        check(result.returncode == 0 and len(refs) == 1, "espacios.sav does not give its row")
        run(work, b"~f\n\n", "espacios.sav")
        address = sessions.last_mailto(work)
        check("%20%0A" in address, "the mail body holds no answer that ends with a space")
        # In batch mode neomutt takes the body from its input, as a person pastes it.
        sent = sent_by(work, "neomutt", ["-s", "ORVA3 results", "resultados@example.org"],
                       "set text_flowed=yes\n", decoded(address).encode("utf-8"))
        check(os.path.exists(sent), "neomutt sent nothing")
        if not os.path.exists(sent) or not refs:
            return
        with open(sent, "rb") as f:
            raw = f.read()
        check(b"format=flowed" in raw and b"Desde 1998 \n" in raw,
              "neomutt's message is not flowed with the answer's space kept")
        result, rows = table(work, sent)
        check(result.returncode == 0 and len(rows) == 1,
              f"neomutt's flowed message gives {len(rows)} rows, status {result.returncode}: "
              f"{result.stderr.decode('utf-8', 'replace')}")
        if rows:
            header = list(rows[0])
            check(rows[0]["respuestas_exactas"] == "1", "the answers are not told apart for certain")
            check_row(rows[0], refs[0], header, "neomutt, flowed", True)


def main():
    with tempfile.TemporaryDirectory() as work:
        refs = references(work)
        os.mkdir(os.path.join(work, "maildir"))
        box = mailbox.mbox(os.path.join(work, "buzon.mbox"), create=True)
        maildir = mailbox.Maildir(os.path.join(work, "maildir", "correo"), create=True)

        names, expected, in_box = [], [], []
        number = 0
        for form, is_message, exact_needed in ((f[0], f[1], f[2]) for f in FORMS):
            for name, session_files in sheets.items():
                number += 1
                made = next(f[3] for f in FORMS if f[0] == form)(session_files, number)
                file_name = f"{form}_{name}" + (".eml" if is_message else ".txt")
                with open(os.path.join(work, file_name), "wb") as f:
                    f.write(bytes(made) if is_message else made)
                names.append(file_name)
                expected.append((file_name, name, exact_needed, number if is_message else 0, 1))
                if is_message:
                    in_box.append((name, exact_needed, number))
                    box.add(made)
            if form == "outlook":
                box.add(ORDINARY)
                in_box.append((None, False, 99))
        box.close()
        # The Maildir: the ordinary message and the first three results messages.
        maildir.add(ORDINARY)
        for made in list(mailbox.mbox(os.path.join(work, "buzon.mbox")))[:3]:
            maildir.add(made)
        result, rows = table(work, *names, "buzon.mbox", os.path.join("maildir", "correo"))
        errors = result.stderr.decode("utf-8").splitlines()
        header = list(rows[0]) if rows else []
        check(len(header) == 448, f"{len(header)} columns")
        # Every form of a sheet is a copy of the first one read; each copy has its line.
        copy_lines = [e for e in errors if " es copia de " in e]
        errors = [e for e in errors if " es copia de " not in e]
        copies = [r for r in rows if r["duplicado_de"]]
        check(len(copy_lines) == len(copies) > 0, f"{len(copies)} copies, {len(copy_lines)} lines")
        for place, (name, exact_needed, number) in enumerate(in_box, 1):
            if name is None:
                check(f"buzon.mbox#{place} (De: Pedro <pedro@example.org>, Fecha: Wed, 16 Dec 2026 "
                      "03:30:00 -0600, Asunto: Una pregunta): no contiene resultados del ORVA III"
                      in errors,
                      f"standard error misses the ordinary message of the mbox: {errors}")
            else:
                expected.append(("buzon.mbox", name, exact_needed, number, place))
        check(sum(e.startswith(os.path.join("maildir", "correo") + "#") for e in errors) == 1,
              f"standard error misses the ordinary message of the Maildir: {errors}")
        # Every message of the mbox is reached, with a row or a line, as Python counts them.
        reached = {int(r["mensaje"]) for r in rows if r["archivo"] == "buzon.mbox"}
        reached |= {int(e.split("#")[1].split(" ")[0]) for e in errors if e.startswith("buzon.mbox#")}
        check(reached == set(range(1, len(mailbox.mbox(os.path.join(work, "buzon.mbox"))) + 1)),
              f"the table reaches the messages {sorted(reached)} of the mbox")
        maildir_rows = [r for r in rows if r["archivo"] == os.path.join("maildir", "correo")]
        check(len(maildir_rows) == 3, f"{len(maildir_rows)} rows from the Maildir")
        places = [int(r["mensaje"]) for r in maildir_rows]
        check(places == sorted(set(places)), f"the Maildir's rows come in places {places}")
        for row in maildir_rows:
            name = next((n for n, ref in refs.items() if ref["nombre"] == row["nombre"]), None)
            check(name is not None, f"a Maildir row of nobody: {row['nombre']!r}")
            if name:
                check_row(row, refs[name], header, f"Maildir #{row['mensaje']}", True)
        rows = [r for r in rows if r["archivo"] != os.path.join("maildir", "correo")]
        check(len(rows) == len(expected), f"{len(rows)} rows, expected {len(expected)}")
        for row, (file_name, name, exact_needed, number, place) in zip(rows, expected):
            where = f"{file_name} ({name})" + (f" #{place}" if file_name == "buzon.mbox" else "")
            check(row["archivo"] == file_name, f"{where}: row of {row['archivo']}")
            if number:
                check(row["remitente"] == "ana@example.org", f"{where}: sender {row['remitente']!r}")
                check(row["fecha_envio"] == f"2026-12-16T{number % 24:02d}:30:00-06:00",
                      f"{where}: date {row['fecha_envio']!r}")
                check(row["id_mensaje"] == f"r{number}@example.org", f"{where}: id {row['id_mensaje']!r}")
                check(row["mensaje"] == str(place), f"{where}: place {row['mensaje']!r}")
            else:
                check([row[c] for c in NOT_ROWS[1:5]] == ["", "", "", ""],
                      f"{where}: message fields for a file")
            check_row(row, refs[name], header, where, exact_needed)
        results = len(expected) + len(maildir_rows)
        check(errors[-1:] == [f"orva3: {results} filas; 2 mensajes sin resultados; 0 archivos con errores; "
                              f"{len(copies)} repetidos"],
              f"summary {errors[-1:]}")
        check(result.returncode == 0, f"exit status {result.returncode}")


if with_mutt:
    main_mutt()
elif with_neomutt:
    main_neomutt()
else:
    main()
sessions.finish()

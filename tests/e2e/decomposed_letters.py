#!/usr/bin/env python3
"""Letters typed apart from their accents are stored as the same letters typed whole.

Usage: decomposed_letters.py PROGRAM

Python's unicodedata is the reference: every Latin letter of U+00C0..U+017F that
Unicode takes apart (NFD) into a plain letter and one accent is typed into the program
on a UTF-8 console twice, once whole (NFC) and once taken apart, each way as one answer
of its own. The save must hold the two answers alike, each letter that code page 437
has as that letter, and the program must show an answer as stored exactly when it holds
a letter that code page 437 lacks.
"""
import os
import subprocess
import sys
import tempfile
import unicodedata

NOTICE = "AVISO: Su respuesta se guard\u00f3 as\u00ed: "


def in_code_page(c):
    try:
        c.encode("cp437")
        return True
    except UnicodeEncodeError:
        return False


def main():
    program = os.path.realpath(sys.argv[1])
    letters = [chr(c) for c in range(0xC0, 0x180)
               if len(unicodedata.normalize("NFD", chr(c))) == 2]
    kept = "".join(c for c in letters if in_code_page(c))
    lacking = "".join(c for c in letters if not in_code_page(c))
    answers = [kept, unicodedata.normalize("NFD", kept),
               lacking, unicodedata.normalize("NFD", lacking)]
    typed = "".join(a + "\n" for a in answers).encode("utf-8")
    with tempfile.TemporaryDirectory() as work:
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("ORVA3_CONSOLE", "DISPLAY", "WAYLAND_DISPLAY")}
        run = subprocess.run([program], input=typed, capture_output=True, cwd=work,
                             env=environment, timeout=60)
        with open(os.path.join(work, "orva3.sav"), "rb") as f:
            saved = f.read().decode("cp437").split("\n")[1:5]
    output = run.stdout.decode("utf-8")
    failures = []
    if run.returncode != 0:
        failures.append("exit status %d" % run.returncode)
    if saved[0] != kept:
        failures.append("letters typed whole: %r stored as %r" % (kept, saved[0]))
    if saved[1] != saved[0]:
        failures.append("letters typed apart: %r stored, whole %r" % (saved[1], saved[0]))
    if saved[3] != saved[2]:
        failures.append("lacking letters typed apart: %r stored, whole %r"
                        % (saved[3], saved[2]))
    # A notice follows the prompt on its line: nothing echoes the typing here.
    shown = [line[line.index(NOTICE) + len(NOTICE):]
             for line in output.split("\n") if NOTICE in line]
    if shown != [saved[2], saved[3]]:
        failures.append("answers shown as stored: %r" % shown)
    for failure in failures:
        print("FAIL:", failure)
    print("%d letters whole and apart, %d of them in code page 437"
          % (len(letters), len(kept)))
    sys.exit(1 if failures else 0)


main()

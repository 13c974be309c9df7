#!/usr/bin/env python3
"""Turns a golden file of the end-to-end cases into the form the Windows build writes.

    windows_text.py NAME < GOLDEN > EXPECTED

NAME is the file's name: orva3.sav or orva3.txt. Both are Windows text files there,
each line ending with a carriage return and a line feed. The text report is also in
Latin-1, where each character is the low byte of its code point (the output writer's
rule for the Latin-1 report); a golden in UTF-8 is turned into that, a golden that is
no valid UTF-8 is Latin-1 already.
"""
import sys

name = sys.argv[1]
data = sys.stdin.buffer.read()
if name == "orva3.txt":
    try:
        data = bytes(ord(c) & 0xFF for c in data.decode("utf-8"))
    except UnicodeDecodeError:
        pass
elif name != "orva3.sav":
    sys.exit(f"windows_text.py: no Windows form known for {name}")
sys.stdout.buffer.write(data.replace(b"\n", b"\r\n"))

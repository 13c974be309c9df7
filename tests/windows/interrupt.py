#!/usr/bin/env python3
"""Ctrl+C in a console window ends orva3.exe with its goodbye and status 130.

    interrupt.py WINE PROGRAM

The program runs under Wine in a pseudo-terminal that keeps its usual modes, as a
person's terminal has them: there Ctrl+C reaches Wine as SIGINT, which Wine hands the
program's console control handler as CTRL_C_EVENT. (The raw terminal of
console_session.py does not serve: Wine's console then ends the waiting read with
nothing and calls no handler.) A test in progress is resumed from orva3.sav; once the
program waits at its prompt, Ctrl+C is pressed. The program must end with status 130,
its window must show the goodbye that names orva3.sav and then, as Wine gives the program
a console of its own, wait for Enter before it closes; the save must be unchanged.
Exit 77 (skipped) without Wine or the program.
"""
import fcntl
import os
import pty
import re
import select
import shutil
import struct
import sys
import tempfile
import termios
import time

CONTROL = re.compile(rb"\x1b\[[0-9;?]*[ -/]*[@-~]|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)")
SAVE = b"Junio 26, 2022\nAna Prueba\n"
PROMPT = "Ingrese: ubicaci\u00f3n actual"
CLOSE = "Presione <Entrar> para cerrar esta ventana."
GOODBYE = ("AVISO: Sus respuestas quedan guardadas en orva3.sav. Para continuar, vuelva a "
           "ejecutar %s en esta carpeta.")


def main():
    wine, program = sys.argv[1], os.path.realpath(sys.argv[2])
    if not os.access(wine, os.X_OK) or not os.path.isfile(program):
        print("no Wine at %r, or no Windows build at %s" % (wine, program))
        sys.exit(77)
    work = tempfile.mkdtemp(prefix="orva3-interrupt-")
    try:
        with open(os.path.join(work, "orva3.sav"), "wb") as f:
            f.write(SAVE)
        pid, terminal = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 250, 0, 0))
            os.chdir(work)
            os.environ.pop("ORVA3_CONSOLE", None)
            os.execv(wine, [wine, program])
        shown, pressed, status, closed = b"", None, None, False
        last_output = time.monotonic()
        deadline = time.monotonic() + 120
        while status is None and time.monotonic() < deadline:
            ready, _, _ = select.select([terminal], [], [], 0.2)
            if ready:
                try:
                    chunk = os.read(terminal, 65536)
                except OSError:
                    chunk = b""
                if chunk:
                    shown += chunk
                    last_output = time.monotonic()
            text = CONTROL.sub(b"", shown).decode("utf-8", "replace")
            # At the prompt, and quiet for a second: waiting for the line.
            if pressed is None and PROMPT in text and time.monotonic() - last_output > 1:
                os.write(terminal, b"\x03")
                pressed = time.monotonic()
            # The window is the program's own: it waits for Enter before it closes.
            if pressed is not None and not closed and CLOSE in text:
                os.write(terminal, b"\r")
                closed = True
            ended, code = os.waitpid(pid, os.WNOHANG)
            if ended:
                status = os.waitstatus_to_exitcode(code)
        if status is None:
            os.kill(pid, 9)
            sys.exit("the program did not end within two minutes; the window showed:\n%s"
                     % CONTROL.sub(b"", shown).decode("utf-8", "replace")[-800:])
        text = CONTROL.sub(b"", shown).decode("utf-8", "replace").replace("\r", "")
        windows_path = "Z:" + program.replace("/", "\\")
        failures = []
        if pressed is None:
            failures.append("the prompt never came")
        if status != 130:
            failures.append("exit status %s, expected 130" % status)
        flowing = " ".join(text.split())
        if flowing.find(GOODBYE % windows_path) < 0:
            failures.append("no goodbye in what the window showed:\n" + text[-600:])
        elif not flowing.endswith(GOODBYE % windows_path + " " + CLOSE):
            failures.append("the window did not wait after the goodbye:\n" + text[-600:])
        with open(os.path.join(work, "orva3.sav"), "rb") as f:
            saved = f.read()
        if saved != SAVE:
            failures.append("orva3.sav changed: %r" % saved[:80])
        for failure in failures:
            print("FAIL:", failure)
        if not failures:
            print("Ctrl+C ended orva3.exe with status 130 and its goodbye")
        sys.exit(1 if failures else 0)
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()

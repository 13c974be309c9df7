#!/usr/bin/env python3
"""Types a case's input into a Wine console window and prints what the window showed.

    console_session.py INPUT [--columns N] -- COMMAND...
    console_session.py - [--columns N] -- COMMAND...      (nothing typed)

COMMAND (Wine's loader and a Windows program) runs in a pseudo-terminal, which Wine
makes the program's console window: what the program writes there through the wide
console functions reaches the terminal as UTF-8, and what is typed reaches the program
through them. Each line of INPUT (UTF-8) is typed once the window has echoed the line
before it; then Ctrl+Z and Enter, the console's end of input, and one more Enter when the
program then asks for it to close its window. Standard output gets what
the window showed as a golden holds it: without the terminal's control sequences, with
a line feed for each line end, and without the echo of the typed lines. The exit status
is the program's, or 1 when the window stops answering. With "-" for INPUT nothing at
all is typed, not even the end of input: for a program that types into its own window,
or one that reads nothing. The window is 250 columns wide, or N.
"""
import fcntl
import os
import pty
import re
import select
import struct
import sys
import termios
import time
import tty

CURSOR_FORWARD = re.compile(rb"\x1b\[([0-9]*)C")
CONTROL = re.compile(rb"\x1b\[[0-9;?]*[ -/]*[@-~]|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)")
END_OF_INPUT = b"\x1a"  # Ctrl+Z
CLOSE_PROMPT = "Presione <Entrar> para cerrar esta ventana.".encode()
WAIT_SECONDS = 30


def shown(raw):
    """The text that `raw` draws on a blank window: the window draws spaces by moving the
    cursor over blank cells, its other control sequences draw nothing."""
    text = CURSOR_FORWARD.sub(lambda m: b" " * int(m.group(1) or 1), bytes(raw))
    return CONTROL.sub(b"", text).replace(b"\r\n", b"\n")


def main():
    typing = sys.argv[1] != "-"
    lines = []
    if typing:
        with open(sys.argv[1], "rb") as f:
            lines = f.read().split(b"\n")
        if lines[-1] == b"":
            lines.pop()
    command = sys.argv[sys.argv.index("--") + 1:]
    options = sys.argv[2:sys.argv.index("--")]
    columns = int(options[options.index("--columns") + 1]) if "--columns" in options else 250

    pid, terminal = pty.fork()
    if pid == 0:
        # Tall enough that nothing scrolls, and unless asked otherwise wide enough that
        # nothing wraps; no echo and no line-end translation by the terminal itself, as
        # the console does its own.
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 500, columns, 0, 0))
        tty.setraw(0)
        os.execvp(command[0], command)

    raw = bytearray()
    status = None

    def read_until(done, seconds=WAIT_SECONDS):
        nonlocal status
        deadline = time.monotonic() + seconds
        while not done():
            if status is None:
                ended, code = os.waitpid(pid, os.WNOHANG)
                if ended:
                    status = os.waitstatus_to_exitcode(code)
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            ready, _, _ = select.select([terminal], [], [], min(left, 0.1))
            if ready:
                try:
                    chunk = os.read(terminal, 65536)
                except OSError:  # the terminal closed
                    chunk = b""
                if not chunk:  # the program has ended: all it showed is here
                    if status is None:
                        status = os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1])
                    return done()
                raw.extend(chunk)
        return True

    def fail(message):
        # A program left waiting for keys would keep Wine, and the test's output, open.
        if status is None:
            os.kill(pid, 9)
        sys.exit(message)

    # The first output shows that the window is set up: input typed before would be lost.
    if not read_until(lambda: len(raw) > 0):
        fail("console_session: the program showed nothing")
    echoes = []  # where each echo stands in the shown text
    for line in lines:
        os.write(terminal, line + b"\r")
        echo = line + b"\n"
        start = echoes[-1][1] if echoes else 0
        if not read_until(lambda: shown(raw).find(echo, start) >= 0):
            fail(f"console_session: the window did not take the line {line!r}")
        found = shown(raw).find(echo, start)
        echoes.append((found, found + len(echo)))
    if typing:
        os.write(terminal, END_OF_INPUT + b"\r")
    # A window of the program's own (the Wine console is one) waits for Enter at the end.
    if not read_until(lambda: status is not None or shown(raw).endswith(CLOSE_PROMPT), 300):
        fail("console_session: the program did not end at the end of input")
    if status is None:
        os.write(terminal, b"\r")
    if not read_until(lambda: status is not None, WAIT_SECONDS):
        fail("console_session: the program did not end after Enter at its last prompt")
    read_until(lambda: False, 0.5)  # what the window still shows

    text = shown(raw)
    kept, start = [], 0
    for begin, end in echoes:
        kept.append(text[start:begin])
        start = end
    # The window echoes the end of input as "^Z" and its Enter, like a typed line.
    rest = text[start:]
    if typing:
        rest = rest.replace(b"^Z\n", b"", 1)
    kept.append(rest)
    sys.stdout.buffer.write(b"".join(kept))
    sys.exit(status)


main()

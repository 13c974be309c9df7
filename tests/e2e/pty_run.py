#!/usr/bin/env python3
"""Runs a program on a pseudo-terminal of a given width, as a person at a terminal would.

Usage: pty_run.py COLUMNS PROGRAM [ARGUMENT...]

The program gets the terminal as its controlling terminal and as its three standard
streams, COLUMNS columns and 50 rows wide. What this script reads on its standard input
is typed into the terminal, then the end-of-input key (Ctrl-D) at the start of a line.
Everything the terminal shows is written to standard output, with the terminal's
"\\r\\n" line ends turned back into "\\n", and the script exits with the program's status.

The terminal does not echo the typed keys: the program reads them whenever it gets to
them, so an echo would fall at whatever moment, and the transcript must be the same
on every run. Everything else (line editing, Ctrl-D, the output's "\\r\\n") is as on a
real terminal.
"""
import fcntl
import os
import select
import struct
import sys
import termios

ROWS = 50


def main():
    columns = int(sys.argv[1])
    command = sys.argv[2:]
    typed = sys.stdin.buffer.read() + b"\x04"

    controller, terminal = os.openpty()
    fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, columns, 0, 0))
    modes = termios.tcgetattr(terminal)
    modes[3] &= ~(termios.ECHO | termios.ECHONL)
    termios.tcsetattr(terminal, termios.TCSANOW, modes)

    pid = os.fork()
    if pid == 0:
        os.close(controller)
        os.setsid()
        fcntl.ioctl(terminal, termios.TIOCSCTTY, 0)
        for fd in (0, 1, 2):
            os.dup2(terminal, fd)
        if terminal > 2:
            os.close(terminal)
        try:
            os.execvp(command[0], command)
        finally:
            os._exit(127)
    os.close(terminal)

    shown = bytearray()
    while True:
        ready_to_read, ready_to_write, _ = select.select(
            [controller], [controller] if typed else [], [], 60)
        if not ready_to_read and not ready_to_write:
            sys.stderr.write("pty_run: the program neither wrote nor read for 60 seconds\n")
            os.kill(pid, 9)
            break
        if ready_to_write:
            written = os.write(controller, typed[:256])
            typed = typed[written:]
        if ready_to_read:
            try:
                chunk = os.read(controller, 65536)
            except OSError:  # every end of the terminal is closed: the program is gone
                break
            if not chunk:
                break
            shown += chunk
    _, status = os.waitpid(pid, 0)
    sys.stdout.buffer.write(bytes(shown).replace(b"\r\n", b"\n"))
    sys.exit(os.waitstatus_to_exitcode(status) if status else 0)


main()

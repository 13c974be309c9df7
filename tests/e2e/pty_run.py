#!/usr/bin/env python3
"""Runs a program on a pseudo-terminal of a given width, as a person at a terminal would.

Usage: pty_run.py COLUMNS PROGRAM [ARGUMENT...]

The program gets the terminal as its controlling terminal and as its three standard
streams, COLUMNS columns and 50 rows wide. What this script reads on its standard input
is typed into the terminal, then the end-of-input key (Ctrl-D) at the start of a line.
A Ctrl-C in it (the byte 0x03) is typed only once the program waits for a line, having
answered everything typed before: the terminal turns it into SIGINT at once, and would
otherwise throw away the lines still on their way. Everything the terminal shows is
written to standard output, with the terminal's "\\r\\n" line ends turned back into
"\\n", and the script exits with the program's status.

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
import time

ROWS = 50
CTRL_C = b"\x03"
READ_CALL = {"x86_64": 0, "aarch64": 63}.get(os.uname().machine)


def waiting_for_a_line(pid):
    """True when the process sits in read() on its standard input, so that every line
    typed so far has been read. Where the kernel does not tell (no /proc/PID/syscall,
    another machine), the caller waits for the program to fall silent instead."""
    try:
        with open("/proc/%d/syscall" % pid) as f:
            fields = f.read().split()
    except OSError:
        return None
    if READ_CALL is None or len(fields) < 2 or fields[0] == "running":
        return None if READ_CALL is None else False
    return int(fields[0]) == READ_CALL and int(fields[1], 16) == 0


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
    quiet_since = time.monotonic()
    answered = True  # the program has shown something since the last typed bytes
    while True:
        # A Ctrl-C waits until the program has answered the last line and waits for the
        # next (or, where that cannot be told, has shown nothing for a second).
        holding = typed.startswith(CTRL_C)
        if holding and answered:
            waiting = waiting_for_a_line(pid)
            if waiting or (waiting is None and time.monotonic() - quiet_since > 1):
                holding = False
        ready_to_read, ready_to_write, _ = select.select(
            [controller], [controller] if typed and not holding else [], [],
            0.05 if holding else 60)
        if not ready_to_read and not ready_to_write:
            if holding and time.monotonic() - quiet_since < 60:
                continue
            sys.stderr.write("pty_run: the program neither wrote nor read for 60 seconds\n")
            os.kill(pid, 9)
            break
        if ready_to_write:
            end = typed.find(CTRL_C, 1)
            piece = typed[:min(256, end if end > 0 else len(typed))]
            try:
                written = os.write(controller, piece)
            except OSError:  # the program is gone: nothing more can be typed
                typed = b""
                continue
            typed = typed[written:]
            answered = False
        if ready_to_read:
            try:
                chunk = os.read(controller, 65536)
            except OSError:  # every end of the terminal is closed: the program is gone
                break
            if not chunk:
                break
            shown += chunk
            quiet_since = time.monotonic()
            answered = True
    _, status = os.waitpid(pid, 0)
    sys.stdout.buffer.write(bytes(shown).replace(b"\r\n", b"\n"))
    sys.exit(os.waitstatus_to_exitcode(status) if status else 0)


main()

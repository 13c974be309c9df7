#!/usr/bin/env python3
"""One interview per folder, and Ctrl-Z, at a real shell on a pseudo-terminal.

    one_copy_per_folder.py PROGRAM OPENER

An interactive bash (job control on, as a person's terminal has it) starts the program in
a fresh folder. While it waits at its second question: a second copy started from
elsewhere is refused with status 1 and writes nothing; Ctrl-Z pauses the first with its
notice; a third copy started at the same shell is refused with the line about fg; fg
brings the first back at the prompt it was waiting at, and its next answer is saved.
Then the first copy is killed with SIGKILL: no file is left behind but orva3.sav, and a
new copy takes the folder and resumes the test. Output is compared byte for byte.
"""
import fcntl
import os
import pty
import select
import struct
import subprocess
import sys
import tempfile
import termios
import time

from sessions import check, finish

REFUSAL = ("ERROR: El ORVA III ya está abierto en esta carpeta, en otra ventana. Continúe la "
           "prueba en esa ventana, o ciérrela y vuelva a intentarlo.\n"
           "Si la dejó en pausa con Ctrl-Z, escriba fg en esa ventana.\n")
PAUSE = ("AVISO: El programa queda en pausa; sus respuestas están guardadas. Para volver a la "
         "prueba, escriba fg y presione <Entrar>.\n")
SECOND = "Ingrese: ubicación actual (ciudad, estado/provincia, país): "
THIRD = "Ingrese: lugar de nacimiento (ciudad, estado/provincia, país): "
WAIT_SECONDS = 30


def terminal(text):
    """`text` as the terminal shows it: UTF-8, each line ended by CR LF."""
    return text.replace("\n", "\r\n").encode()


class Shell:
    def __init__(self, program, opener, work):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 200, 0, 0))
            os.chdir(work)
            env = {"PATH": os.path.dirname(program) + ":/usr/bin:/bin", "PS1": "$ ",
                   "TERM": "dumb", "LANG": "C.UTF-8", "ORVA3_OPENER": opener}
            os.execve("/bin/bash", ["bash", "--norc", "--noprofile", "--noediting", "-i"], env)
        self.shown = b""  # everything the terminal showed
        self.at = 0  # how much of it the test has looked at

    def read(self, seconds):
        ready, _, _ = select.select([self.fd], [], [], seconds)
        if ready:
            self.shown += os.read(self.fd, 65536)
        return bool(ready)

    def expect(self, text):
        """Reads until `text` (bytes) is shown; what was shown since the last look, up to
        and including it."""
        deadline = time.monotonic() + WAIT_SECONDS
        while self.shown.find(text, self.at) < 0:
            if time.monotonic() > deadline:
                sys.exit("nothing showed %r; the end of what did: %r" % (text, self.shown[-400:]))
            self.read(0.1)
        end = self.shown.find(text, self.at) + len(text)
        piece, self.at = self.shown[self.at:end], end
        return piece

    def quiet(self, seconds=0.5):
        """What the terminal shows since the last look, once it stays quiet for `seconds`."""
        while self.read(seconds):
            pass
        piece, self.at = self.shown[self.at:], len(self.shown)
        return piece

    def type(self, keys):
        os.write(self.fd, keys)


def program_of(shell_pid, name):
    """The process id of the shell's child that runs `name`."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open("/proc/%s/comm" % entry) as f:
                command = f.read().strip()
        except OSError:
            continue
        if int(fields[1]) == shell_pid and command == name:
            return int(entry)
    return None


def main():
    program, opener = os.path.realpath(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        shell = Shell(program, opener, work)
        shell.expect(b"$ ")
        shell.type(b"orva3\n")
        shell.expect(terminal("Ingrese: nombre completo: "))
        shell.type(b"Ana\n")
        shell.expect(terminal(SECOND))
        with open(os.path.join(work, "orva3.sav"), "rb") as f:
            saved = f.read()

        # A second window: another copy in the same folder.
        env = {"PATH": "/usr/bin:/bin", "LANG": "C.UTF-8", "ORVA3_OPENER": opener}
        second = subprocess.run([program], cwd=work, stdin=subprocess.DEVNULL, env=env,
                                capture_output=True, timeout=WAIT_SECONDS)
        check(second.returncode == 1, "second copy: status %d, expected 1" % second.returncode)
        check(second.stdout == REFUSAL.encode(), "second copy showed %r" % second.stdout)
        check(second.stderr == b"", "second copy wrote on standard error: %r" % second.stderr)
        check(sorted(os.listdir(work)) == ["orva3.sav"], "files after the second copy: %s"
              % sorted(os.listdir(work)))

        # Ctrl-Z: the notice on a line of its own, then the shell's job line.
        shell.type(b"\x1a")
        paused = shell.expect(b"Stopped")
        check(paused.startswith(b"^Z" + terminal("\n" + PAUSE)),
              "Ctrl-Z showed %r" % paused)
        shell.expect(b"$ ")
        shell.type(b"orva3; echo status=$?\n")
        third = shell.expect(b"status=1\r\n")
        check(third == terminal("orva3; echo status=$?\n" + REFUSAL + "status=1\n"),
              "a copy started beside the paused one showed %r" % third)
        shell.expect(b"$ ")

        # fg: the shell names the job, and the program shows its prompt again.
        shell.type(b"fg\n")
        shell.expect(b"fg\r\norva3\r\n")
        again = shell.quiet()
        check(again == terminal(SECOND), "after fg the program showed %r" % again)
        shell.type("Lima, Perú\n".encode())
        shell.expect(terminal(THIRD))
        with open(os.path.join(work, "orva3.sav"), "rb") as f:
            lines = f.read().split(b"\n")
        check(lines[1:3] == [b"Ana", b"Lima, Per\xa3"],
              "the answer after fg was not saved: %r" % lines[1:3])
        check(saved.split(b"\n")[1] == b"Ana", "the first answer was not saved: %r" % saved)

        # Killed outright, the copy leaves nothing that stops the next one.
        pid = program_of(shell.pid, "orva3")
        check(pid is not None, "no running orva3 under the shell")
        if pid is not None:
            os.kill(pid, 9)
        shell.expect(b"Killed")
        shell.expect(b"$ ")
        check(sorted(os.listdir(work)) == ["orva3.sav"], "files after kill -9: %s"
              % sorted(os.listdir(work)))
        shell.type(b"orva3\n")
        resumed = shell.expect(terminal(THIRD))
        check(b"Tiene una prueba en curso" in resumed,
              "the copy after kill -9 did not resume: %r" % resumed[-300:])
        shell.type(b"\x04")
        shell.expect(b"en esta carpeta.\r\n")
        shell.expect(b"$ ")
        shell.type(b"exit\n")
        os.waitpid(shell.pid, 0)
    finish()


main()

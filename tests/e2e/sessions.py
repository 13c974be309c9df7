"""What the end-to-end scripts in Python share: the program run in a directory with the
recording opener and the code page 437 console, a real session's files, and the list of
failed checks that decides the exit status."""
import os
import subprocess
import sys
import tempfile

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(program, opener, work, script, *args):
    """The program in `work` with `script` as its input; its completed process."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "ORVA3_CONSOLE": "cp437",
           "ORVA3_OPENER": opener}
    return subprocess.run([program, *args], cwd=work, input=script, env=env,
                          capture_output=True, timeout=120)


def session(program, opener, script):
    """One session in a fresh directory: its save file's bytes, its text report and the
    last mailto: address it handed to the opener."""
    with tempfile.TemporaryDirectory() as work:
        run(program, opener, work, script)
        with open(os.path.join(work, "orva3.sav"), "rb") as f:
            save = f.read()
        with open(os.path.join(work, "orva3.txt"), "rb") as f:
            report = f.read().decode("utf-8")
        address = last_mailto(work)
    return save, report, address


def mutt_set_up(work, kept, settings):
    """A muttrc in `work` for the real mutt in batch mode: UTF-8, its sendmail a script
    that keeps the sent message in `kept`, and the `settings` lines after. Returns the
    muttrc's path and the environment to run mutt with."""
    with open(os.path.join(work, "send.sh"), "w") as f:
        f.write(f'#!/bin/sh\ncat > "$(dirname "$0")/{kept}"\n')
    os.chmod(os.path.join(work, "send.sh"), 0o755)
    muttrc = os.path.join(work, "muttrc")
    with open(muttrc, "w") as f:
        f.write(f'set sendmail="{work}/send.sh"\nset use_from=yes\nset charset="utf-8"\n'
                'set send_charset="utf-8"\nset hostname="example.org"\n' + settings)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": work, "LANG": "C.UTF-8"}
    return muttrc, env
def last_mailto(work):
    """The last mailto: address that the recording opener kept in `work`."""
    with open(os.path.join(work, "opener.log"), "rb") as f:
        return [line for line in f.read().decode("ascii").split("\n")
                if line.startswith("mailto:")][-1]


def finish():
    """Shows the first failures and exits with 1 when there were any."""
    for failure in failures[:40]:
        print(failure)
    sys.exit(1 if failures else 0)

"""The questionnaire maps no library of the modules: the live process's /proc/PID/maps,
read while it waits (for a typed line, or on a full pipe to standard output), names no
GMime, glib, libxml2, ICU or libxlsxwriter library and neither module, during an interview up to its results
and back at the review prompt, in listing mode, and for --tabla and --analisis of save
files and saved bodies; --help is checked through the dynamic loader's own trace
(LD_DEBUG=libs), as it never waits. A --tabla of an mbox does load the module, which the
same reading of its maps must show.
    mapped_libraries.py PROGRAM RECORDING_OPENER CASES_DIR"""
import fcntl
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sessions import check, finish  # noqa: E402

program, opener, cases = (os.path.abspath(a) for a in sys.argv[1:4])
MAIL_LIBRARY = re.compile(r"/(libgmime|libglib|libgobject|libgio|libgmodule|libxml2|libicu"
                          r"|libgpgme|libxlsxwriter|libminizip|orva3-correo|orva3-xlsx)[^/]*$")
F_SETPIPE_SZ = 1031
env = {"PATH": "/usr/bin:/bin", "ORVA3_CONSOLE": "cp437", "ORVA3_OPENER": opener}


def mapped_files(pid):
    with open(f"/proc/{pid}/maps") as f:
        return {line.split(None, 5)[5].strip() for line in f if len(line.split(None, 5)) == 6}


def mail_libraries(files):
    return sorted(f for f in files if MAIL_LIBRARY.search(f))


def waiting(pid):
    """Waits until the process sleeps (on its input or its full output), then True."""
    for _ in range(500):
        with open(f"/proc/{pid}/stat") as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
        if state == "S":
            return True
        time.sleep(0.01)
    return False


def read_available(stream, quiet=0.3):
    """What the process writes until it has been quiet for `quiet` seconds."""
    data = b""
    while select.select([stream], [], [], quiet)[0]:
        chunk = os.read(stream.fileno(), 65536)
        if not chunk:
            break
        data += chunk
    return data


def blocked_run(work, *args):
    """The program with `args`, its standard output a pipe of one page that nobody reads:
    it stops at its first write past a page. Returns its mapped files."""
    # The pipe is cut to a page before the program starts: once it has written more, the
    # pipe could no longer be made smaller than what it holds.
    reading, writing = os.pipe()
    fcntl.fcntl(writing, F_SETPIPE_SZ, 4096)
    process = subprocess.Popen([program, *args], cwd=work, env=env, stdin=subprocess.DEVNULL,
                               stdout=writing, stderr=subprocess.DEVNULL)
    os.close(writing)
    process.stdout = os.fdopen(reading, "rb")
    try:
        check(waiting(process.pid), f"{args}: the program never waited on its output")
        check(process.poll() is None, f"{args}: the program ended before its output was read")
        return mapped_files(process.pid)
    finally:
        process.stdout.read()
        process.wait(timeout=60)


def checked(what, files):
    check(any(f.endswith("libc.so.6") for f in files), f"{what}: no C library among {files}")
    check(not mail_libraries(files), f"{what} maps {mail_libraries(files)}")


with tempfile.TemporaryDirectory() as work:
    # An interview waiting for its first answer, then at the review prompt after its
    # results: reports written, the opener called, the mail address composed.
    interview = subprocess.Popen([program], cwd=work, env=env, stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    shown = read_available(interview.stdout)
    check(b"Bienvenido al ORVA III" in shown, "the interview showed no banner")
    check(waiting(interview.pid), "the interview does not wait for its first answer")
    checked("the interview at its first question", mapped_files(interview.pid))
    interview.stdin.write(b"~/4\nfinal\n")
    interview.stdin.flush()
    shown = read_available(interview.stdout, 1.0)
    check(os.path.exists(os.path.join(work, "orva3.htm")), "the interview wrote no report")
    check(waiting(interview.pid), "the interview does not wait at its review prompt")
    checked("the interview after its results", mapped_files(interview.pid))
    interview.stdin.close()
    interview.stdout.read()
    interview.wait(timeout=60)

    # The question bank listed for a file that cannot be opened.
    checked("the listing", blocked_run(work, "no-existe.sav"))

    # Save files and saved bodies, many of each so that the table overflows its pipe.
    files = os.path.join(cases, "table_of_answer_files", "files")
    inputs = []
    for i in range(40):
        for name in ("completa.sav", "juan, correo.txt", "correo_codificado.txt"):
            copy = f"{i}-{name}"
            shutil.copy(os.path.join(files, name), os.path.join(work, copy))
            inputs.append(copy)
    checked("--tabla of save files and bodies", blocked_run(work, "--tabla", *inputs))
    checked("--analisis of save files and bodies", blocked_run(work, "--analisis", *inputs))

    # The usage, through the loader's trace of every library it loads.
    trace = subprocess.run([program, "--help"], cwd=work, env={**env, "LD_DEBUG": "libs"},
                           capture_output=True, timeout=60).stderr.decode()
    loaded = set(re.findall(r"calling init: (\S+)", trace))
    checked("--help", loaded)

    # An mbox first: its table loads the module and the mail libraries, and keeps them.
    shutil.copy(os.path.join(cases, "table_of_mailboxes", "files", "buzon.mbox"), work)
    with_mail = blocked_run(work, "--tabla", "buzon.mbox", *inputs)
    check(any(f.endswith("/orva3-correo.so") for f in with_mail),
          "--tabla of an mbox does not map the mail module")
    check(any("libgmime" in f for f in with_mail), "--tabla of an mbox does not map GMime")

sys.exit(finish())

#!/usr/bin/env python3
"""One Ctrl-D at the dialogue's first prompt on a terminal ends the input for
good: every later answer is empty at once and the run completes with the
console as source and object; it never waits for more typing.

    terminal_eof.py CHAIN65 OPTABLE_DAT

Every wait is bounded: a run that waits for more input is killed and fails.
Where the machine gives no pseudo-terminal (no /dev/pts mounted), the test
is skipped with exit status 77. The scratch folder and what the run writes
are bounded as tests/scratch.py describes.
"""
import os
import select
import shutil
import subprocess
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import scratch as bounds  # noqa: E402

PROMPTS = (b"Enter source file name:Enter object file name:Enter assembly file name:"
           b"Enter Y to save listing/symbols to disk: Enter Y to display/save symbols: "
           b"Enter Y to display/save listing: ")
EXPECTED = PROMPTS + b"Pass one.\r\nLinking...\r\n\r\nSuccessfully wrote 0 bytes of object code.\r\n"
WAIT_SECONDS = 30


def read_until(master, output, done):
    """Appends what the terminal shows to output until done(output), the end
    of the output, or WAIT_SECONDS."""
    deadline = time.monotonic() + WAIT_SECONDS
    while not done(output) and time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 0.1)
        if not ready:
            continue
        try:
            data = os.read(master, 4096)
        except OSError:  # the last holder of the terminal's other side is gone
            return
        if not data:
            return
        output += data


def main():
    binary = os.path.realpath(sys.argv[1])
    try:
        master, slave = os.openpty()
    except OSError as error:
        print("skipped: no pseudo-terminal (%s; mount devpts on /dev/pts)" % error)
        return 77
    work = tempfile.mkdtemp(dir=bounds.root("chain65-terminal-"))
    try:
        shutil.copy(sys.argv[2], os.path.join(work, "optable.dat"))
        attrs = termios.tcgetattr(slave)
        attrs[1] &= ~termios.OPOST  # the bytes as the run writes them
        attrs[3] &= ~termios.ECHO
        termios.tcsetattr(slave, termios.TCSANOW, attrs)
        run = subprocess.Popen([binary], cwd=work, stdin=slave, stdout=slave,
                               stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(slave)
        output = bytearray()
        read_until(master, output, lambda out: out.startswith(b"Enter source file name:"))
        os.write(master, b"\x04")  # Ctrl-D
        read_until(master, output, lambda out: False)
        try:
            status = run.wait(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            run.kill()
            run.wait()
            status = "none: still waiting for input"
        os.close(master)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if status == 0 and bytes(output) == EXPECTED:
        print("1 passed, 0 failed")
        return 0
    print("exit status %s, output %r" % (status, bytes(output)))
    print("0 passed, 1 failed")
    return 1


if __name__ == "__main__":
    sys.exit(main())

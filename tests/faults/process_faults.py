#!/usr/bin/env python3
"""Faults a case folder cannot set up: closed, broken, non-blocking and
endless descriptors and inputs. Each check runs the program in a scratch
directory and compares what it must do; the program never hangs (every run
has a time limit) and never dies by a signal.

    process_faults.py CHAIN65 OPTABLE [--no-memory]

--no-memory leaves out the checks of peak memory (for a sanitizer build,
whose own allocations they would measure). They measure with GNU time
(/usr/bin/time, Debian package time; the shell's `time` is another thing):
without it the other checks run and the test is counted as skipped.
Every scratch folder lies in one that is removed at every exit, and every
file written is bounded (tests/scratch.py).
"""
import fcntl
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import scratch as bounds  # noqa: E402

GNU_TIME = "/usr/bin/time"
ROOT = bounds.root("chain65-faults-")
chain65, optable = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
memory_checks = "--no-memory" not in sys.argv[3:]
failures = []

SOURCE = b" LDA #1\r\n STA $10\r\n RTS\r\n"
OBJECT = bytes([0xA9, 0x01, 0x85, 0x10, 0x60])


def check(name, condition, detail=""):
    print(("ok   " if condition else "FAIL ") + name + ("" if condition else ": " + detail))
    if not condition:
        failures.append(name)


def scratch(source=SOURCE, name="P.asm"):
    d = tempfile.mkdtemp(dir=ROOT)
    shutil.copy(optable, os.path.join(d, "optable.dat"))
    if source is not None:
        with open(os.path.join(d, name), "wb") as f:
            f.write(source)
    return d


def read(d, name):
    try:
        with open(os.path.join(d, name), "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def run(d, args, timeout=60, **kw):
    return subprocess.run([chain65] + args, cwd=d, timeout=timeout, **kw)


def peak_kb_of(argv, d, seconds):
    """Runs argv for at most `seconds` under GNU time; its exit status
    (negative: killed at the time limit) and its peak resident set in KB."""
    report = os.path.join(d, "..", os.path.basename(d) + ".time")
    timer = subprocess.Popen([GNU_TIME, "-f", "%x %M", "-o", report] + argv, cwd=d,
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    try:
        timer.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        with open("/proc/%d/task/%d/children" % (timer.pid, timer.pid)) as f:
            for child in f.read().split():
                os.kill(int(child), 9)
        timer.wait()
    with open(report) as f:
        text = f.read()
    os.remove(report)
    words = text.split()
    if "terminated by signal" in text:  # GNU time's own line before the format's
        return -int(text.split("terminated by signal")[1].split()[0]), int(words[-1])
    return int(words[-2]), int(words[-1])


# Standard output closed: no file of the run may take its number.
d = scratch()
p = run(d, ["P"], stdout=None, stderr=subprocess.DEVNULL, pass_fds=(), close_fds=True,
        preexec_fn=lambda: os.close(1))
check("closed standard output ends with status 101", p.returncode == 101, str(p.returncode))
check("closed standard output leaves the object intact", read(d, "P.obj") == OBJECT,
      repr(read(d, "P.obj")))
check("closed standard output keeps console text out of the listing",
      b"Pass one." not in (read(d, "P.lst") or b"x"), repr(read(d, "P.lst")[:80]))
shutil.rmtree(d)

# The console a pipe whose reader has gone.
d = scratch()
r, w = os.pipe()
os.close(r)
p = run(d, ["P"], stdout=w, stderr=subprocess.DEVNULL)
os.close(w)
check("a broken console pipe ends with status 101, not a signal", p.returncode == 101,
      str(p.returncode))
shutil.rmtree(d)

# The listing a pipe whose reader has gone: a link to the run's descriptor 3.
d = scratch()
os.symlink("/proc/self/fd/3", os.path.join(d, "P.lst"))
r, w = os.pipe()
os.close(r)
os.dup2(w, 3)
p = run(d, ["P"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, pass_fds=(3,))
os.close(3)
os.close(w)
check("a broken listing pipe ends with status 101", p.returncode == 101, str(p.returncode))
check("a broken listing pipe is reported", p.stdout.endswith(b"Runtime error 101 at 0002:0041.\r\n"),
      repr(p.stdout[-80:]))
shutil.rmtree(d)

# Console output through a non-blocking pipe that fills: waited out, nothing lost.
big = b" PRNTOFF\r\n" + b" NOP ; a line of the listing that goes to the console\r\n" * 5000
d = scratch(big)
expected = run(d, ["P"], stdout=subprocess.PIPE).stdout
os.remove(os.path.join(d, "P.obj"))
os.remove(os.path.join(d, "P.lst"))
r, w = os.pipe()
fcntl.fcntl(w, fcntl.F_SETFL, fcntl.fcntl(w, fcntl.F_GETFL) | os.O_NONBLOCK)
proc = subprocess.Popen([chain65, "P"], cwd=d, stdout=w, stderr=subprocess.DEVNULL)
os.close(w)
time.sleep(0.5)  # the pipe is full long before
got = b""
while len(got) <= len(expected):  # a run that writes on and on fails here
    piece = os.read(r, 65536)
    if not piece:
        break
    got += piece
os.close(r)
if len(got) > len(expected):
    proc.kill()
status = proc.wait(timeout=60)
check("a full non-blocking console pipe is waited for", status == 0 and got == expected,
      "status %d, %d of %d bytes" % (status, len(got), len(expected)))
shutil.rmtree(d)

# Dialogue answers through a non-blocking pipe that is empty at first.
answers = b"P.asm\nP.obj\nP.lst\nY\nY\nY\n"
d = scratch()
expected = run(d, [], input=answers, stdout=subprocess.PIPE)
r, w = os.pipe()
fcntl.fcntl(r, fcntl.F_SETFL, fcntl.fcntl(r, fcntl.F_GETFL) | os.O_NONBLOCK)
proc = subprocess.Popen([chain65], cwd=d, stdin=r, stdout=subprocess.PIPE,
                        stderr=subprocess.DEVNULL)
os.close(r)


def answer_later():
    time.sleep(0.5)
    try:
        os.write(w, answers)
    except BrokenPipeError:
        pass  # the program gave up on its input
    os.close(w)


threading.Thread(target=answer_later).start()
out, _ = proc.communicate(timeout=60)
check("a non-blocking console input is waited for",
      proc.returncode == expected.returncode and out == expected.stdout,
      "status %d, output %r" % (proc.returncode, out[-120:]))
shutil.rmtree(d)

# An endless FIFO ends as the same text on standard input ends.
d = scratch(None)
os.mkfifo(os.path.join(d, "P.asm"))
feeder = subprocess.Popen(["sh", "-c", "yes ' NOP' > P.asm"], cwd=d, stderr=subprocess.DEVNULL)
# Standard output to a file, bounded as every file is, not into this
# process's memory: a run that never ends writes on until it is stopped.
with open(os.path.join(ROOT, "fifo.out"), "w+b") as out:
    p = run(d, ["P"], stdout=out)
    size = os.fstat(out.fileno()).st_size
    out.seek(0)
    text = out.read(1 << 20)
feeder.kill()
feeder.wait()
tail = text.split(b"Object code overflow.\r\n")
check("an endless FIFO ends at the object code overflow",
      p.returncode == 1 and size <= 1 << 20 and len(tail) == 2,
      "status %d, %d bytes, %r" % (p.returncode, size, text[-200:]))
shutil.rmtree(d)

# Memory does not grow with the input.
have_gnu_time = os.access(GNU_TIME, os.X_OK)
if memory_checks and have_gnu_time:
    limit_kb = 4096
    d = scratch(None)
    os.symlink("/dev/urandom", os.path.join(d, "P.asm"))
    code, kb = peak_kb_of([chain65, "P"], d, 60)
    check("a source of random bytes ends at its first Ctrl-Z", code in (0, 1), str(code))
    check("a source of random bytes runs in bounded memory", kb < limit_kb, "%d KB" % kb)
    shutil.rmtree(d)
    d = scratch(None)
    os.symlink("/dev/zero", os.path.join(d, "P.asm"))
    code, kb = peak_kb_of([chain65, "P"], d, 2)
    check("one endless line runs in bounded memory", kb < limit_kb, "%d KB, status %d" % (kb, code))
    shutil.rmtree(d)
    d = scratch()
    os.remove(os.path.join(d, "optable.dat"))
    os.symlink("/dev/zero", os.path.join(d, "optable.dat"))
    code, kb = peak_kb_of([chain65, "P"], d, 2)
    check("an endless optable.dat runs in bounded memory", kb < limit_kb, "%d KB, status %d" % (kb, code))
    shutil.rmtree(d)
    sizes = []
    for lines in (10, 200000):
        d = scratch(b"; comment line of the memory check\r\n" * lines + SOURCE)
        code, kb = peak_kb_of([chain65, "P"], d, 60)
        sizes.append(kb)
        shutil.rmtree(d)
    check("peak memory does not depend on the size of the source", sizes[1] - sizes[0] < 512,
          "%d KB for 10 lines, %d KB for 200000" % tuple(sizes))
if memory_checks:
    # The listing's buffer is taken at its full size once, not grown by each
    # line's worth: a listing of 1 MB runs in the address space that one of a
    # few lines needs (the least, found by halving in 16 KiB steps; the runs
    # below it may die of it, without a core file).
    def runs_within(d, kb):
        def limit():
            resource.setrlimit(resource.RLIMIT_AS, (kb * 1024, kb * 1024))
            resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        for name in ("P.obj", "P.lst"):
            if os.path.exists(os.path.join(d, name)):
                os.remove(os.path.join(d, name))
        return run(d, ["P"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   preexec_fn=limit).returncode == 0
    d = scratch()
    low, high = 0, 65536
    while high - low > 16:
        middle = (low + high) // 2
        low, high = (low, middle) if runs_within(d, middle) else (middle, high)
    shutil.rmtree(d)
    d = scratch(b"; comment line of the memory check\r\n" * 20000 + SOURCE)
    check("a listing of 1 MB runs in the address space of a listing of a few lines",
          runs_within(d, high + 64), "%d KiB do not suffice" % (high + 64))
    shutil.rmtree(d)
if not memory_checks:
    print("skip the checks of memory (--no-memory)")
elif not have_gnu_time:
    print("the checks of peak memory need GNU time")
print("%d of the checks failed" % len(failures) if failures else "all checks passed")
if failures:
    sys.exit(1)
if memory_checks and not have_gnu_time:
    print("skipped: %s not found (apt-get install time)" % GNU_TIME)
    sys.exit(77)
sys.exit(0)

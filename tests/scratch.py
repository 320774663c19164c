"""The bounds of tests/scratch.sh for the Python test scripts: a faulty
build can neither fill the disk nor leave a folder behind.

    import scratch
    root = scratch.root("chain65-faults-")

root() holds every file that this process and the programs it starts write
to CHAIN65_FILE_LIMIT_KB, 64 MiB unless the environment sets it (a lower
limit already set stays), makes a scratch folder and
removes it however the script ends: at its end, through an exception, by
SIGTERM, SIGINT or SIGHUP, or once CHAIN65_TIME_LIMIT seconds (set by the
tests' CMake files a little below the test's TIMEOUT, since ctest's own
timeout kills with SIGKILL) have passed. A running subprocess.run() kills its
program on the way out.
"""
import atexit
import os
import resource
import shutil
import signal
import sys
import tempfile

# The largest real output, the listing of a source of 200,000 lines, is about 11 MB.
FILE_LIMIT = int(os.environ.get("CHAIN65_FILE_LIMIT_KB", 64 * 1024)) * 1024


def limit_file_size():
    soft, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
    if soft == resource.RLIM_INFINITY or soft > FILE_LIMIT:
        resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_LIMIT, FILE_LIMIT))


def _remove(folder):
    # A case may leave folders that even their owner may not enter or change.
    for top, dirs, _ in os.walk(folder):
        for d in dirs:
            try:
                os.chmod(os.path.join(top, d), 0o700)
            except OSError:
                pass
    shutil.rmtree(folder, ignore_errors=True)


def _end(signum, _frame):
    if signum == signal.SIGALRM:
        print("FAIL the time limit of %s seconds has passed" % os.environ["CHAIN65_TIME_LIMIT"])
        sys.exit(1)
    sys.exit(128 + signum)


def root(prefix):
    """The scratch folder, removed at every exit; bounds as described above."""
    limit_file_size()
    folder = tempfile.mkdtemp(prefix=prefix)
    atexit.register(_remove, folder)
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGALRM):
        signal.signal(signum, _end)
    seconds = os.environ.get("CHAIN65_TIME_LIMIT")
    if seconds:
        signal.alarm(int(seconds))
    return folder

#!/usr/bin/env python3
"""The object formats of --format held against 64tass, and against readers of
their own written here.

    peer_64tass.py CHAIN65 OPTABLE [--seed N]

For every image (chosen sizes at the record edges, an image ending at $FFFF,
the whole image, images that wrap past $FFFF, and random ones of 1 byte up to
the whole image at random load addresses) chain65 assembles a source of DC
items placing the bytes at the address, once for every format. Each file
must equal what 64tass writes for the same bytes at the same address
(`* = ADDR` / `.binary "FILE"`); a reader of each format then parses it,
checks every record's checksum and the closing records, and rebuilds the
image, which must be the bytes placed.

An image that wraps goes on at $0000, as the 6502's addresses do. 64tass is
then given the two runs as two blocks, `* = $0000` for the second, and it
writes them in source order. The flat formats (bin, prg, apple2) have no
such form in 64tass: for them the wrapped file is held to the readers alone.

Prints "N passed, N failed"; exits 1 on a failure.
"""
import os
import random
import resource
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import scratch as bounds  # noqa: E402

CAPACITY = 22272  # the bytes the object image holds
FORMATS = ["bin", "prg", "ihex", "mos", "srec", "xex", "apple2"]
PEER_OPTION = {
    "bin": ["-b"],
    "prg": ["--cbm-prg"],
    "ihex": ["--intel-hex"],
    "mos": ["--mos-hex"],
    "srec": ["--s-record"],
    "xex": ["--atari-xex"],
    "apple2": ["--apple-ii"],
}
FLAT = {"bin", "prg", "apple2"}


class Bad(Exception):
    """A file that its reader refuses."""


def limit_files():
    # A faulty build must not fill the disk: no file past 16 MiB.
    resource.setrlimit(resource.RLIMIT_FSIZE, (16 << 20, 16 << 20))


def run(argv, cwd):
    return subprocess.run(argv, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=120, preexec_fn=limit_files)


# --- readers: each gives the (address, bytes) runs a file places ----------

def hex_bytes(text, what):
    if len(text) % 2 or any(c not in "0123456789ABCDEF" for c in text):
        raise Bad(what + ": not upper-case hexadecimal digit pairs: " + text)
    return bytes.fromhex(text)


def lines_of(data, end):
    text = data.decode("ascii")
    if not text.endswith(end):
        raise Bad("the last line does not end in " + repr(end))
    lines = text[: -len(end)].split(end)
    if any("\r" in line or "\n" in line for line in lines):
        raise Bad("a line end other than " + repr(end))
    return lines


def read_ihex(data, load):
    runs = []
    lines = lines_of(data, "\n")
    for n, line in enumerate(lines):
        if not line.startswith(":"):
            raise Bad("record %d does not start with ':'" % n)
        b = hex_bytes(line[1:], "record %d" % n)
        if len(b) != b[0] + 5:
            raise Bad("record %d: length %d, %d bytes" % (n, b[0], len(b) - 5))
        if sum(b) % 256:
            raise Bad("record %d: checksum" % n)
        address, kind, body = b[1] << 8 | b[2], b[3], b[4:-1]
        if kind == 1:
            if n != len(lines) - 1 or body or address:
                raise Bad("the end-of-file record is not the last, or not empty")
            return runs
        if kind != 0:
            raise Bad("record %d: type %d" % (n, kind))
        runs.append((address, body))
    raise Bad("no end-of-file record")


def read_mos(data, load):
    runs = []
    lines = lines_of(data, "\r\n")
    for n, line in enumerate(lines):
        if not line.startswith(";"):
            raise Bad("record %d does not start with ';'" % n)
        b = hex_bytes(line[1:], "record %d" % n)
        if b[0] == 0:  # ;00 NNNN SSSS: the count of data records
            if n != len(lines) - 1 or len(b) != 5:
                raise Bad("the count record is not the last, or not 5 bytes")
            if (b[1] << 8 | b[2]) != len(runs):
                raise Bad("the count record says %d records" % (b[1] << 8 | b[2]))
            if (b[3] << 8 | b[4]) != sum(b[:3]):
                raise Bad("the count record's checksum")
            return runs
        if len(b) != b[0] + 5:
            raise Bad("record %d: length %d, %d bytes" % (n, b[0], len(b) - 5))
        if (b[-2] << 8 | b[-1]) != sum(b[:-2]) & 0xFFFF:
            raise Bad("record %d: checksum" % n)
        runs.append((b[1] << 8 | b[2], b[3:-2]))
    raise Bad("no count record")


def read_srec(data, load):
    runs = []
    lines = lines_of(data, "\n")
    records = []
    for n, line in enumerate(lines):
        if len(line) < 2 or line[0] != "S":
            raise Bad("record %d does not start with S" % n)
        b = hex_bytes(line[2:], "record %d" % n)
        if len(b) != b[0] + 1:
            raise Bad("record %d: count %d, %d bytes" % (n, b[0], len(b) - 1))
        if sum(b) % 256 != 0xFF:
            raise Bad("record %d: checksum" % n)
        records.append((line[1], b[1] << 8 | b[2], b[3:-1]))
    kinds = "".join(kind for kind, _, _ in records)
    if not kinds.startswith("0") or not kinds.endswith("59") or set(kinds[1:-2]) - {"1"}:
        raise Bad("records in the order " + kinds)
    if records[0][2] != b"HDR" or records[0][1] != 0:
        raise Bad("the header record")
    runs = [(address, body) for kind, address, body in records[1:-2]]
    if records[-2][1] != len(runs) or records[-2][2]:
        raise Bad("S5 counts %d records" % records[-2][1])
    if records[-1][1] != (load if runs else 0) or records[-1][2]:
        raise Bad("S9 names $%04X" % records[-1][1])
    return runs


def word(data, at):
    if at + 2 > len(data):
        raise Bad("the file ends inside a header")
    return data[at] | data[at + 1] << 8


def read_xex(data, load):
    if not data:
        return []
    if word(data, 0) != 0xFFFF:
        raise Bad("no $FFFF at the start")
    runs, at = [], 2
    while at < len(data):
        first, last = word(data, at), word(data, at + 2)
        if last < first or at + 4 + last - first + 1 > len(data):
            raise Bad("segment $%04X-$%04X" % (first, last))
        runs.append((first, data[at + 4 : at + 5 + last - first]))
        at += 5 + last - first
    return runs


def read_apple2(data, load):
    if not data:
        return []
    if word(data, 2) != len(data) - 4:
        raise Bad("the length says %d, %d bytes follow" % (word(data, 2), len(data) - 4))
    return [(word(data, 0), data[4:])]


def read_prg(data, load):
    return [(word(data, 0), data[2:])]


def read_bin(data, load):
    return [(load, data)]


READERS = {"bin": read_bin, "prg": read_prg, "ihex": read_ihex, "mos": read_mos,
           "srec": read_srec, "xex": read_xex, "apple2": read_apple2}


def rebuilt(runs):
    """The bytes of the runs in order, each run going on where the last one
    ended (modulo $10000); None when a run starts anywhere else."""
    out, at = bytearray(), None
    for address, body in runs:
        if at is not None and address != at:
            return None, "a run at $%04X after one ending at $%04X" % (address, at)
        out += body
        at = (address + len(body)) & 0xFFFF
    return bytes(out), ""


# --- the sources ------------------------------------------------------------

def chain65_source(image, load):
    lines = ["PROG ORG $%04X" % load]
    for at in range(0, len(image), 32):
        lines.append(" DC H'%s'" % image[at : at + 32].hex().upper())
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def peer_source(image, load):
    room = 0x10000 - load
    if len(image) <= room:
        return '* = $%04X\n.binary "image.bin"\n' % load
    return '* = $%04X\n.binary "image.bin",0,%d\n* = $0000\n.binary "image.bin",%d\n' % (
        load, room, room)


def check_image(work, chain65, optable, image, load):
    """The problems found with one image, one line each."""
    problems = []
    os.makedirs(work)
    shutil.copy(optable, os.path.join(work, "optable.dat"))
    with open(os.path.join(work, "PROG.asm"), "wb") as f:
        f.write(chain65_source(image, load))
    with open(os.path.join(work, "image.bin"), "wb") as f:
        f.write(image)
    with open(os.path.join(work, "peer.asm"), "w") as f:
        f.write(peer_source(image, load))
    wraps = load + len(image) > 0x10000
    for fmt in FORMATS:
        done = run([chain65, "--format=" + fmt, "PROG"], work)
        if done.returncode != 0:
            problems.append("%s: chain65 exit status %d" % (fmt, done.returncode))
            continue
        with open(os.path.join(work, "PROG.obj"), "rb") as f:
            ours = f.read()
        try:
            runs = READERS[fmt](ours, load)
            if fmt in ("prg", "apple2") and runs and runs[0][0] != load:
                raise Bad("the header names $%04X" % runs[0][0])
            back, why = rebuilt(runs)
            if back is None:
                raise Bad(why)
            if back != image:
                raise Bad("the rebuilt image differs (%d bytes, %d placed)" %
                          (len(back), len(image)))
            if runs and runs[0][0] != load:
                raise Bad("the first run is at $%04X" % runs[0][0])
        except (Bad, UnicodeDecodeError) as e:
            problems.append("%s: reader: %s" % (fmt, e))
        if wraps and fmt in FLAT:
            continue
        peer_file = os.path.join(work, "peer." + fmt)
        done = run(["64tass", "-q", "-w"] + PEER_OPTION[fmt] + ["peer.asm", "-o", peer_file],
                   work)
        if done.returncode != 0:
            problems.append("%s: 64tass: %s" % (fmt, done.stderr.decode(errors="replace")))
            continue
        with open(peer_file, "rb") as f:
            theirs = f.read()
        if ours != theirs:
            at = next((i for i, (a, b) in enumerate(zip(ours, theirs)) if a != b),
                      min(len(ours), len(theirs)))
            problems.append("%s: differs from 64tass at byte %d (%d bytes, 64tass %d): %r / %r"
                            % (fmt, at, len(ours), len(theirs), ours[at : at + 24],
                               theirs[at : at + 24]))
    return problems


def images(rng):
    """(name, size, load address): the edges first, then random ones."""
    def anywhere(size):
        return rng.randrange(0, 0x10000 - size + 1)

    cases = []
    for size in (1, 2, 15, 16, 17, 23, 24, 25, 31, 32, 33, 47, 48, 49, 64, 65, 255, 256, 257):
        cases.append(("size %d" % size, size, anywhere(size)))
    for size in (1, 16, 24, 32, 33, 100, CAPACITY):
        cases.append(("%d ending at $FFFF" % size, size, 0x10000 - size))
    cases.append(("the whole image", CAPACITY, 0))
    cases.append(("the whole image", CAPACITY, anywhere(CAPACITY)))
    for size, load in ((2, 0xFFFF), (40, 0xFFF0), (33, 0xFFE0), (CAPACITY, 0xFFFF)):
        cases.append(("%d wrapping" % size, size, load))
    for _ in range(4):
        size = rng.randrange(2, CAPACITY + 1)
        load = rng.randrange(0x10000 - size + 1, 0x10000)
        cases.append(("%d wrapping" % size, size, load))
    for _ in range(30):
        # Sizes spread over every order of magnitude, not mostly large ones.
        size = min(CAPACITY, max(1, int(2 ** rng.uniform(0, 14.5))))
        cases.append(("random %d" % size, size, anywhere(size)))
    return cases


def main():
    args = sys.argv[1:]
    seed = 6502
    if "--seed" in args:
        at = args.index("--seed")
        seed = int(args[at + 1])
        del args[at : at + 2]
    chain65, optable = os.path.abspath(args[0]), os.path.abspath(args[1])
    rng = random.Random(seed)
    print("seed %d" % seed)
    # Removed on every exit, a signal or the time limit included; every file
    # written is bounded (tests/scratch.py).
    scratch = bounds.root("chain65-formats-")
    passed = failed = 0
    try:
        for n, (name, size, load) in enumerate(images(rng)):
            work = os.path.join(scratch, str(n))
            image = bytes(rng.randrange(256) for _ in range(size))
            problems = check_image(work, chain65, optable, image, load)
            if problems:
                failed += 1
                print("FAIL %s at $%04X:" % (name, load))
                for p in problems:
                    print("  " + p)
            else:
                passed += 1
                print("ok   %s at $%04X" % (name, load))
            shutil.rmtree(work)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

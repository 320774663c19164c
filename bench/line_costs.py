#!/usr/bin/env python3
"""Instructions that chain65 executes for one source line, by the line's form.

    line_costs.py BINARY [--lines N]

For each form of line that the bench program is made of (an empty line, a
comment, an instruction with each kind of operand, a label, a global
definition, a DC item), writes a source of N such lines after a fixed
head (a few globals, ORG, a label) and the same head alone, runs BINARY on
both under valgrind's callgrind and prints the difference divided by N:
what one more line of that form costs, the listing and its entry in the
symbol tables included. The counts are exact on a given build, so the
table shows where a change to the code saves or costs, form by form.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

HEAD = ("COLS       GEQU 40\n"
        "TBLPTR     GEQU $FB\n"
        "SIDFREQ    GEQU $D400\n"
        "MAIN       ORG $1000\n"
        "LOOP       NOP\n")

# (name, line): "{n}" is replaced by the line's number, for forms whose
# lines must differ (labels and globals are defined once). Branches go
# back to LOOP, so at most 60 of them stay in range.
FORMS = [
    ("empty", ""),
    ("comment", "; ------------------------------------------------------------"),
    ("implied", "           INY"),
    ("implied, comment", "           INY                  ; first vector raster"),
    ("immediate number", "           LDY #$00"),
    ("immediate symbol", "           LDX #COLS-1          ; mode timer"),
    ("absolute,X", "           STA SIDFREQ,X"),
    ("(zero page),Y", "           LDA (TBLPTR),Y"),
    ("branch", "           BNE LOOP"),
    ("label, instruction", "L{n:06d}    LDA (TBLPTR),Y"),
    ("label alone", "L{n:06d}"),
    ("global definition", "G{n:07d}   GEQU $15             ; joystick loop"),
    ("DC H", "           DC H'BC668E49'"),
]


def count(binary, directory, name, what):
    """Instructions of one run of BINARY on name.asm in directory, after a
    first run that must succeed: every counted run then finds its output
    files there (a run that must create them does more: its overwrite checks
    compare the names' places, having no file ids)."""
    status = subprocess.run([binary, name], cwd=directory, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, check=False).returncode
    if status != 0:
        sys.exit("line_costs.py: %s did not assemble (status %d)" % (what, status))
    out = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", binary, name],
        cwd=directory, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
        check=False).stderr
    found = re.search(r"Collected : (\d+)", out)
    if not found:
        sys.exit("line_costs.py: callgrind did not run")
    return int(found.group(1))


def main():
    parser = argparse.ArgumentParser(description="chain65's instructions per line, by form")
    parser.add_argument("binary")
    parser.add_argument("--lines", type=int, default=60,
                        help="lines of each form (default 60; at most 60 for the branches)")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    here = os.path.dirname(os.path.abspath(__file__))
    optable = os.path.join(here, "..", "data", "optable.dat")
    with tempfile.TemporaryDirectory() as tmp:
        with open(optable, "rb") as f, open(os.path.join(tmp, "optable.dat"), "wb") as t:
            t.write(f.read())
        with open(os.path.join(tmp, "head.asm"), "w") as f:
            f.write(HEAD + "           END\n")
        base = count(binary, tmp, "head", "the head")
        print("%-20s %12s" % ("line", "instructions"))
        for k, (name, line) in enumerate(FORMS):
            source = "form%d" % k
            with open(os.path.join(tmp, source + ".asm"), "w") as f:
                f.write(HEAD)
                for n in range(args.lines):
                    f.write(line.format(n=n) + "\n")
                f.write("           END\n")
            cost = count(binary, tmp, source, "the %s lines" % name) - base
            print("%-20s %12.1f" % (name, cost / args.lines))


if __name__ == "__main__":
    main()

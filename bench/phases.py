#!/usr/bin/env python3
"""Instructions of one chain65 run, whole and by phase.

    phases.py BINARY [ARGS...]      (run in the directory of the program)

Runs BINARY under valgrind's callgrind, which counts the instructions
executed, and prints the total. When BINARY carries debug information
(a build with -g: cmake -DCMAKE_CXX_FLAGS=-g, which executes the same
instructions as the build without it), it also splits the total by phase:

    start-up   from the process start to the first source line (options,
               state, optable.dat, the files), and the process end
    reading    reading and normalising the source lines, forming and
               writing the listing lines
    statements the statement core: label field, operation word, operand,
               symbols, emitting, directives, the fix-ups and the link step
    finish     the symbol tables, the object file, closing

The link-time optimiser inlines most of chain65 into a few functions, so
the split does not rest on the functions of the program but on the chain
of inlined calls that the debug information gives for each instruction
(addr2line -i). The innermost function of that chain that PHASES names
decides the instruction's phase; an instruction in a function that no
chain names (a library routine, a helper kept out of line) takes the
phases of the places it was called from, in the proportion of the
instructions each call cost.
"""

import collections
import os
import re
import subprocess
import sys
import tempfile

# The functions that open a phase; what they call belongs to it unless it
# opens a phase of its own.
PHASES = {
    "chain65::read_source_line": "reading",
    "chain65::list_statement": "reading",
    "chain65::end_directive": "reading",
    "chain65::pass_one": "statements",
    "chain65::resolve_local_replaces": "statements",
    "chain65::link_forward_replaces": "statements",
    "chain65::list_local_symbols": "finish",
    "chain65::list_global_symbols": "finish",
    "chain65::write_object_file": "finish",
    "chain65::fatal_error": "finish",
}
ORDER = ["start-up", "reading", "statements", "finish"]
ROOT = "start-up"  # what runs outside every phase


def bare_name(signature):
    """chain65::f of 'void chain65::f<80>(chain65::X&) const'."""
    s = signature.replace("(anonymous namespace)::", "")
    s = s.split("(", 1)[0].strip()
    s = s.rsplit(" ", 1)[-1]
    return re.sub(r"<.*>$", "", s)


def run_callgrind(argv, out):
    cmd = ["valgrind", "--tool=callgrind", "--dump-instr=yes",
           "--dump-line=no", "--compress-strings=no", "--compress-pos=no",
           "--callgrind-out-file=" + out] + argv
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=False)


def parse(path):
    """Self cost per (function, address), and the calls: (caller, address
    of the call, callee, inclusive cost)."""
    self_cost = collections.defaultdict(int)
    calls = []
    fn = None
    callee = None
    pending_call = False
    total = 0
    with open(path) as fh:
        for line in fh:
            if line.startswith("fn="):
                fn = line[3:].rstrip("\n")
            elif line.startswith("cfn="):
                callee = line[4:].rstrip("\n")
            elif line.startswith("calls="):
                pending_call = True
            elif line.startswith("summary:"):
                total = int(line.split()[1])
            elif line.startswith("0x"):
                addr, cost = line.split()[:2]
                if pending_call:
                    calls.append((fn, int(addr, 16), callee, int(cost)))
                    pending_call = False
                else:
                    self_cost[(fn, int(addr, 16))] += int(cost)
    return total, self_cost, calls


def inline_chains(binary, addresses):
    """address -> names of the functions that hold it, innermost first."""
    addresses = sorted(addresses)
    proc = subprocess.run(
        ["addr2line", "-a", "-f", "-i", "-C", "-e", binary],
        input="".join("0x%x\n" % a for a in addresses),
        stdout=subprocess.PIPE, text=True, check=True)
    # After each address line come pairs of lines: a function, its place.
    chains = {}
    current = None
    function_next = False
    for line in proc.stdout.split("\n"):
        if re.fullmatch(r"0x[0-9a-f]+", line):
            current = int(line, 16)
            chains[current] = []
            function_next = True
        elif current is not None and function_next:
            chains[current].append(bare_name(line))
            function_next = False
        else:
            function_next = True
    return chains


def phase_of_chain(chain):
    for name in chain:
        if name in PHASES:
            return PHASES[name]
    return None


def split(binary, total, self_cost, calls):
    addresses = {a for _, a in self_cost} | {a for _, a, _, _ in calls}
    chains = inline_chains(binary, addresses)
    site_phase = {a: phase_of_chain(c) for a, c in chains.items()}
    callers = collections.defaultdict(list)
    for caller, addr, callee, cost in calls:
        callers[callee].append((caller, addr, cost))

    shares = {}

    def context(fn, seen=()):
        """How the instructions of fn that no chain names divide among the
        phases: by the phases of its call sites."""
        if fn in shares:
            return shares[fn]
        if fn in seen or not callers.get(fn):
            return {ROOT: 1.0}
        mix = collections.defaultdict(float)
        weight = 0
        for caller, addr, cost in callers[fn]:
            if caller == fn:
                continue
            phase = site_phase.get(addr)
            if phase is None:
                phase = phase_of_chain([bare_name(caller)])
            part = {phase: 1.0} if phase else context(caller, seen + (fn,))
            for p, f in part.items():
                mix[p] += f * cost
            weight += cost
        result = {p: v / weight for p, v in mix.items()} if weight else {ROOT: 1.0}
        shares[fn] = result
        return result

    counts = collections.defaultdict(float)
    for (fn, addr), cost in self_cost.items():
        phase = site_phase.get(addr)
        if phase is None:
            phase = phase_of_chain([bare_name(fn)])
        if phase is not None:
            counts[phase] += cost
        else:
            for p, f in context(fn).items():
                counts[p] += f * cost
    return counts


def has_debug_info(binary):
    out = subprocess.run(["readelf", "-S", binary], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True).stdout
    return ".debug_info" in out


def main():
    if len(sys.argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    argv = sys.argv[1:]
    binary = argv[0]
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        run_callgrind(argv, out)
        if not os.path.exists(out):
            sys.stderr.write("phases.py: callgrind did not run\n")
            return 1
        total, self_cost, calls = parse(out)
    print("instructions %d" % total)
    if not has_debug_info(binary):
        return 0
    counts = split(binary, total, self_cost, calls)
    for p in ORDER:
        print("%s %d" % (p, round(counts.get(p, 0))))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Prints the benchmark tables from the files that run.sh leaves behind.

    summarize.py DIR SIZES TOOLS

DIR/SIZE/timing/round-*.json   hyperfine exports, one per round, each
                               holding one run list per tool
DIR/SIZE/memory.tsv            tool, peak resident set size in KiB and
                               page faults (one line per measurement)
DIR/SIZE/stats.txt             counts written by gen.py
DIR/SIZE/instructions.txt      chain65's instructions, whole and by phase
                               (phases.py), when valgrind was there
DIR/start-up/                  the same timing and memory files for chain65
                               on an empty source ("empty"), a static
                               program that returns at once ("true") and
                               the file work of the empty run alone
                               ("empty-io", bench/io_floor.cpp)

SIZES and TOOLS are comma-separated; TOOLS holds chain65, the peers,
"floor" (reading every chain65 source file once with cat) and "io"
(chain65's own file work without the assembling: bench/io_floor.cpp).
"""

import glob
import json
import os
import statistics
import sys


def load_times(d, tools):
    times = {t: [] for t in tools}
    for path in sorted(glob.glob(os.path.join(d, "timing", "round-*.json"))):
        with open(path) as fh:
            for res in json.load(fh)["results"]:
                if res["command"] in times:
                    times[res["command"]].extend(res["times"])
    return times


def load_rounds(d, tools):
    """Per round: tool -> median of that round's runs."""
    rounds = []
    for path in sorted(glob.glob(os.path.join(d, "timing", "round-*.json"))):
        with open(path) as fh:
            rounds.append({res["command"]: statistics.median(res["times"])
                           for res in json.load(fh)["results"]
                           if res["command"] in tools})
    return rounds


def round_ratio(rounds, a, b):
    """Median over the rounds of a's time over b's in the same round."""
    ratios = [r[a] / r[b] for r in rounds if a in r and b in r]
    return statistics.median(ratios) if ratios else None


def load_memory(d):
    """tool -> (peak RSS in KiB, page faults) of each measurement."""
    mem = {}
    path = os.path.join(d, "memory.tsv")
    if os.path.exists(path):
        with open(path) as fh:
            for line in fh:
                tool, kib, *faults = line.split()
                mem.setdefault(tool, []).append(
                    (int(kib), int(faults[0]) if faults else -1))
    return mem


def load_instructions(d):
    counts = {}
    path = os.path.join(d, "instructions.txt")
    if os.path.exists(path):
        with open(path) as fh:
            for line in fh:
                name, n = line.split()
                counts[name] = int(n)
    return counts


def load_stats(d):
    st = {}
    with open(os.path.join(d, "stats.txt")) as fh:
        for line in fh:
            k, v = line.rsplit(":", 1)
            st[k.strip()] = int(v)
    return st


def ms(x):
    return "%8.2f" % (x * 1000)


def main():
    out, sizes, tools = sys.argv[1], sys.argv[2].split(","), sys.argv[3].split(",")
    peers = [t for t in tools if t not in ("chain65", "floor", "io")]
    med = {}
    per_line = {}
    for size in sizes:
        d = os.path.join(out, size)
        st = load_stats(d)
        times = load_times(d, tools)
        mem = load_memory(d)
        if not times.get("chain65"):
            print("%s: no timings" % size)
            continue
        m = {t: statistics.median(v) for t, v in times.items() if v}
        lo = {t: min(v) for t, v in times.items() if v}
        med[size] = m
        print()
        print("== %s: %d source lines (%d comment or blank), %d bytes of "
              "source in %d files, %d bytes of object code" % (
                  size, st["source lines"], st["comment and blank lines"],
                  st["source bytes"], st["source files"], st["object bytes"]))
        print("   %d globals, %d branches, %d fix-ups for the link step; "
              "%d runs per tool" % (st["globals"], st["branches"],
                                    st["link fix-ups"], len(times["chain65"])))
        print()
        print("  %-9s %8s %8s   %-17s   %9s %7s" % (
            "tool", "median", "min", "  chain65/tool", "peak RSS",
            "page"))
        print("  %-9s %8s %8s   %8s %8s   %9s %7s" % (
            "", "ms", "ms", "median", "min", "KiB", "faults"))
        for t in ["chain65"] + peers + ["floor", "io"]:
            if t not in m:
                continue
            ratio_med = m["chain65"] / m[t]
            ratio_min = lo["chain65"] / lo[t]
            print("  %-9s %s %s   %8.3f %8.3f   %s" % (
                t, ms(m[t]), ms(lo[t]), ratio_med, ratio_min,
                memory_cells(mem, t)))
        rounds = load_rounds(d, tools)
        if peers and all(p in m for p in peers):
            fastest = min(peers, key=lambda p: m[p])
            leanest = min(peers, key=lambda p: min(mem[p])[0]) if all(
                p in mem for p in peers) else None
            print()
            print("  chain65 / fastest peer (%s): %.3f median, %.3f min,"
                  " %.3f median of the rounds' ratios   (target: at most"
                  " 0.40)" % (
                      fastest, m["chain65"] / m[fastest],
                      lo["chain65"] / lo[fastest],
                      round_ratio(rounds, "chain65", fastest)))
            if "floor" in m:
                print("  chain65 / floor: %.3f median, %.3f min" % (
                          m["chain65"] / m["floor"],
                          lo["chain65"] / lo["floor"]))
            if "io" in m:
                print("  chain65 / io: %.3f median, %.3f min, %.3f median"
                      " of the rounds' ratios   (target: at most 1.55)" % (
                          m["chain65"] / m["io"], lo["chain65"] / lo["io"],
                          round_ratio(rounds, "chain65", "io")))
                print("  io / floor: %.3f median, %.3f min"
                      "   (the file work alone, against the floor)" % (
                          m["io"] / m["floor"], lo["io"] / lo["floor"]))
                print("  chain65 - io: %.2f ms median, %.2f ms min"
                      "   (assembling, beyond the file work)" % (
                          (m["chain65"] - m["io"]) * 1000,
                          (lo["chain65"] - lo["io"]) * 1000))
            if leanest and "chain65" in mem:
                print("  peak RSS chain65 / leanest peer (%s): %d / %d KiB"
                      "   (target: below every peer)" % (
                          leanest, min(mem["chain65"])[0],
                          min(mem[leanest])[0]))
        counts = load_instructions(d)
        if counts:
            print()
            print("  chain65 instructions: %s" % mega(counts["instructions"]))
            if len(counts) > 1:
                print("    " + ", ".join(
                    "%s %s" % (k, mega(v)) for k, v in counts.items()
                    if k != "instructions"))
        per_line[size] = {t: m[t] / st["source lines"] for t in m}

    start_up(out)

    if "full" in per_line and len(per_line) > 1:
        print()
        print("== growth: time per source line (median), relative to full")
        print("   (target for chain65: within 20 % of full, i.e. "
              "0.80 to 1.20)")
        print()
        cols = ["chain65"] + peers + ["floor", "io"]
        cols = [c for c in cols if c in per_line["full"]]
        print(("  %-9s %7s   %s" % ("size", "lines", "   ".join(
            "%-14s" % c for c in cols))).rstrip())
        print("  %-9s %7s   %s" % ("", "", "   ".join(
            "%7s %6s" % ("us/line", "rel") for _ in cols)))
        for size in sizes:
            if size not in per_line:
                continue
            st = load_stats(os.path.join(out, size))
            cells = []
            for c in cols:
                v = per_line[size].get(c)
                if v is None:
                    cells.append("%14s" % "-")
                else:
                    cells.append("%7.3f %6.2f" % (
                        v * 1e6, v / per_line["full"][c]))
            print("  %-9s %7d   %s" % (size, st["source lines"],
                                        "   ".join(cells)))
        marginal_growth(out, sizes, per_line, cols)
    return 0


def mega(n):
    return "%.2f M" % (n / 1e6)


def memory_cells(mem, t):
    if t not in mem:
        return "%9s %7s" % ("-", "-")
    return "%9d %7d" % (min(k for k, _ in mem[t]), min(f for _, f in mem[t]))


def start_up(out):
    """chain65 on an empty source against a static program that returns at
    once, and against the file work of that run alone."""
    d = os.path.join(out, "start-up")
    tools = ["empty", "true", "empty-io"]
    times = load_times(d, tools)
    if not times["empty"] or not times["true"]:
        return
    mem = load_memory(d)
    rounds = load_rounds(d, tools)
    print()
    print("== start-up: chain65 on an empty source, a static program that "
          "returns at once, the file work of the empty run")
    print()
    print("  %-9s %8s %8s   %9s %7s" % ("", "median", "min", "peak RSS",
                                        "page"))
    print("  %-9s %8s %8s   %9s %7s" % ("", "ms", "ms", "KiB", "faults"))
    for t in tools:
        if times[t]:
            print("  %-9s %s %s   %s" % (t, ms(statistics.median(times[t])),
                                         ms(min(times[t])),
                                         memory_cells(mem, t)))
    print()
    print("  empty / true: %.3f median, %.3f median of the rounds' ratios"
          "   (target: at most 1.6)" % (
              statistics.median(times["empty"]) /
              statistics.median(times["true"]),
              round_ratio(rounds, "empty", "true")))
    if times["empty-io"]:
        # The ratio no run on an empty source can go below: its files alone.
        print("  empty-io / true: %.3f median of the rounds' ratios;"
              " empty / empty-io: %.3f" % (
                  round_ratio(rounds, "empty-io", "true"),
                  round_ratio(rounds, "empty", "empty-io")))


def marginal_growth(out, sizes, per_line, cols):
    """Time per source line beyond a fixed cost per run: the extra time per
    extra line from s8 to each size, relative to s8 to full. Every process
    has a fixed start-up and file cost that the plain per-line figures spread
    over the lines; this table leaves it out."""
    ordered = [s for s in sizes if s in per_line and s != "full-c10"]
    if "s8" not in ordered or "full" not in ordered:
        return
    lines = {s: load_stats(os.path.join(out, s))["source lines"]
             for s in sizes if s in per_line}
    total = {s: {c: per_line[s][c] * lines[s] for c in per_line[s]}
             for s in per_line}
    print()
    print("== growth beyond the fixed cost per run: extra time per extra "
          "line from s8, relative to s8 to full")
    print()
    print(("  %-9s %7s   %s" % ("size", "lines", "   ".join(
        "%-14s" % c for c in cols))).rstrip())
    print("  %-9s %7s   %s" % ("", "", "   ".join(
        "%7s %6s" % ("us/line", "rel") for _ in cols)))
    for size in sizes:
        if size not in per_line or size == "s8":
            continue
        cells = []
        for c in cols:
            if c not in total[size] or c not in total["s8"] or \
                    c not in total["full"]:
                cells.append("%14s" % "-")
                continue
            extra = (total[size][c] - total["s8"][c]) / (lines[size] -
                                                          lines["s8"])
            ref = (total["full"][c] - total["s8"][c]) / (lines["full"] -
                                                         lines["s8"])
            cells.append("%7.3f %6.2f" % (extra * 1e6, extra / ref))
        print("  %-9s %7d   %s" % (size, lines[size], "   ".join(cells)))


if __name__ == "__main__":
    sys.exit(main())

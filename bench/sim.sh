#!/usr/bin/env bash
# chain65-sim side by side with cc65's sim65 on the same program: the sieve
# of tests/sim/c/sieve.c compiled by cl65 -t sim6502 (358 million cycles).
#
#   bench/sim.sh CHAIN65_SIM [--node CHAIN65_SIM_NODE] [--rounds N] [--runs N]
#                [--cpu N] [--out DIR]
#   bench/sim.sh --smoke CHAIN65_SIM    the first 10 million cycles of the
#                                       sieve in both, the same standard
#                                       output and status: exit 0 or 1
#
# Each round runs both simulators under hyperfine (-N, one warm-up, --runs
# runs each), the order of the two swapped from round to round so that
# drift on a shared machine hits both alike; the medians and minima over all
# rounds, and their ratio (chain65-sim / sim65), are printed at the end.
# --node adds the WebAssembly build's node program (build-web/chain65-sim-node)
# to every round, as a third command.
# Packages (Debian): cc65, hyperfine, python3.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
smoke=0
rounds=10
runs=5
cpu=""
out="${TMPDIR:-/tmp}/chain65-bench-sim"
sim=""
node=""
while [ $# -gt 0 ]; do
    case "$1" in
        --smoke) smoke=1 ;;
        --rounds) rounds="$2"; shift ;;
        --runs) runs="$2"; shift ;;
        --cpu) cpu="$2"; shift ;;
        --node) node="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"; shift ;;
        --out) out="$2"; shift ;;
        -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "sim.sh: unknown option $1" >&2; exit 2 ;;
        *) sim="$1" ;;
    esac
    shift
done
[ -x "$sim" ] || { echo "sim.sh: $sim is no executable chain65-sim" >&2; exit 2; }
sim="$(cd "$(dirname "$sim")" && pwd)/$(basename "$sim")"
for tool in cl65 sim65 python3; do
    command -v "$tool" >/dev/null || { echo "sim.sh: missing $tool (bench/packages.txt)" >&2; exit 2; }
done

if [ "$smoke" = 1 ]; then
    dir="$(mktemp -d "${TMPDIR:-/tmp}/chain65-sim-smoke.XXXXXX")"
    trap 'rm -rf "$dir"' EXIT
    cd "$dir"
    cl65 -t sim6502 -O -o sieve "$here/../tests/sim/c/sieve.c"
    # Standard output and status (the two word their limit's message apart).
    ours=$("$sim" -x 10000000 sieve 2>/dev/null; echo "status $?")
    theirs=$(sim65 -x 10000000 sieve 2>/dev/null; echo "status $?")
    if [ "$ours" = "$theirs" ]; then
        echo "bench sim smoke: passed"
        exit 0
    fi
    printf 'bench sim smoke: FAILED\nchain65-sim: %s\nsim65: %s\n' "$ours" "$theirs" >&2
    exit 1
fi

command -v hyperfine >/dev/null || { echo "sim.sh: missing hyperfine" >&2; exit 2; }
mkdir -p "$out"
cd "$out"
rm -f round-*.json
cl65 -t sim6502 -O -o sieve "$here/../tests/sim/c/sieve.c"
# Both must run the program alike before they are timed.
[ "$("$sim" -c sieve 2>&1)" = "$(sim65 -c sieve 2>&1)" ] ||
    { echo "sim.sh: chain65-sim and sim65 differ on the sieve" >&2; exit 1; }
pin=()
[ -z "$cpu" ] || pin=(taskset -c "$cpu")
for ((r = 1; r <= rounds; r++)); do
    pair=(-n chain65-sim "$sim sieve" -n sim65 "sim65 sieve")
    [ $((r % 2)) = 0 ] && pair=(-n sim65 "sim65 sieve" -n chain65-sim "$sim sieve")
    [ -z "$node" ] || pair+=(-n chain65-sim-node "$node sieve")
    "${pin[@]}" hyperfine -N --style none --warmup 1 --runs "$runs" \
        --export-json "round-$r.json" "${pair[@]}" >/dev/null
    printf '  round %d of %d done\n' "$r" "$rounds"
done
python3 - "$rounds" <<'PY'
import json, statistics, sys
times = {}
for r in range(1, int(sys.argv[1]) + 1):
    for result in json.load(open("round-%d.json" % r))["results"]:
        times.setdefault(result["command"], []).extend(result["times"])
cycles = 357908861
print("%-12s %10s %10s %14s" % ("simulator", "median s", "min s", "M cycles/s"))
for name in ("chain65-sim", "sim65", "chain65-sim-node"):
    if name not in times:
        continue
    t = times[name]
    print("%-12s %10.4f %10.4f %14.1f" % (name, statistics.median(t), min(t),
                                           cycles / statistics.median(t) / 1e6))
med = statistics.median(times["chain65-sim"]) / statistics.median(times["sim65"])
low = min(times["chain65-sim"]) / min(times["sim65"])
print("ratio chain65-sim / sim65: %.3f (medians), %.3f (minima), %d runs each"
      % (med, low, len(times["sim65"])))
if "chain65-sim-node" in times:
    print("ratio chain65-sim-node / sim65: %.3f (medians), %.3f (minima)"
          % (statistics.median(times["chain65-sim-node"]) / statistics.median(times["sim65"]),
             min(times["chain65-sim-node"]) / min(times["sim65"])))
PY

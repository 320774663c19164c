#!/usr/bin/env bash
# chain65 side by side with other 6502 assemblers from Debian.
#
#   bench/run.sh CHAIN65_BINARY [options]     full benchmark, prints tables
#   bench/run.sh --smoke CHAIN65_BINARY       smallest size, each tool once,
#                                             identical bytes, and chain65-sim
#                                             beside the binary against sim65
#                                             (bench/sim.sh --smoke): exit 0 or 1
#
# Options of the full benchmark:
#   --out DIR       where the programs and results go
#                   (default: ${TMPDIR:-/tmp}/chain65-bench)
#   --rounds N      rounds (default 10); each round runs every tool on
#                   every size, the tools in a rotated order
#   --runs N        runs per tool and round (default 5), after one warm-up
#   --sizes LIST    default s8,s4,s2,full,full-c10
#   --peers LIST    default acme,64tass,xa,dasm
#   --mem-runs N    runs under /usr/bin/time -v per tool and size (default 3)
#   --cpu N         pin hyperfine and /usr/bin/time, and so every measured
#                   process, to CPU N (taskset)
#   --phases BIN    a chain65 built with -g from the same sources, for the
#                   instructions by phase (default: the binary measured, when
#                   it has debug information)
#
# Packages (Debian): see bench/packages.txt.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
smoke=0
out="${TMPDIR:-/tmp}/chain65-bench"
rounds=10
runs=5
sizes="s8,s4,s2,full,full-c10"
peers="acme,64tass,xa,dasm"
mem_runs=3
cpu=""
chain65=""
phases_binary=""

usage() {
    sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

while [ $# -gt 0 ]; do
    case "$1" in
        --smoke) smoke=1 ;;
        --out) out="$2"; shift ;;
        --rounds) rounds="$2"; shift ;;
        --runs) runs="$2"; shift ;;
        --sizes) sizes="$2"; shift ;;
        --peers) peers="$2"; shift ;;
        --mem-runs) mem_runs="$2"; shift ;;
        --cpu) cpu="$2"; shift ;;
        --phases) phases_binary="$2"; shift ;;
        -h|--help) usage ;;
        -*) echo "run.sh: unknown option $1" >&2; usage ;;
        *) [ -z "$chain65" ] || usage; chain65="$1" ;;
    esac
    shift
done
[ -n "$chain65" ] || usage
if [ ! -x "$chain65" ]; then
    echo "run.sh: $chain65 is not an executable chain65" >&2
    exit 2
fi
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
chain65="$(absolute "$chain65")"
[ -z "$phases_binary" ] || phases_binary="$(absolute "$phases_binary")"

need() {
    local missing=()
    for t in "$@"; do
        command -v "$t" >/dev/null 2>&1 || missing+=("$t")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "run.sh: missing ${missing[*]}; install the Debian packages" \
             "of bench/packages.txt" >&2
        exit 2
    fi
}
IFS=, read -r -a peer_list <<< "$peers"
IFS=, read -r -a size_list <<< "$sizes"
need python3 "${peer_list[@]}"

# The simulator beside the program, next to sim65 on the first cycles of
# the sieve (bench/sim.sh --smoke); without it or cc65, a line says so.
sim_smoke() {
    local sim
    sim="$(dirname "$chain65")/chain65-sim"
    if [ -x "$sim" ] && command -v cl65 >/dev/null && command -v sim65 >/dev/null; then
        bash "$here/sim.sh" --smoke "$sim"
    else
        echo "bench smoke: no chain65-sim beside chain65, or no cc65: the simulator is not run"
    fi
}

if [ "$smoke" = 1 ]; then
    dir="$(mktemp -d "${TMPDIR:-/tmp}/chain65-smoke.XXXXXX")"
    trap 'rm -rf "$dir"' EXIT
    if python3 "$here/gen.py" --out "$dir" --sizes s8 --peers "$peers" \
               --verify --chain65 "$chain65" &&
       g++ -O2 -o "$dir/io_floor" "$here/io_floor.cpp" &&
       (cd "$dir/s8" && "$dir/io_floor" files.txt &&
        cmp -s <(wc -c < main.lst) <(wc -c < io-floor.lst)) &&
       sim_smoke; then
        echo "bench smoke: passed"
        exit 0
    fi
    echo "bench smoke: FAILED" >&2
    exit 1
fi

need hyperfine
if [ ! -x /usr/bin/time ]; then
    echo "run.sh: /usr/bin/time missing (Debian package time)" >&2
    exit 2
fi

mkdir -p "$out"
out="$(cd "$out" && pwd)"
pin=()
[ -z "$cpu" ] || { need taskset; pin=(taskset -c "$cpu"); }

echo "Generating and checking the programs in $out ..."
python3 "$here/gen.py" --out "$out" --sizes "$sizes" --peers "$peers" \
        --verify --chain65 "$chain65"

# argv of one tool in a size directory (run there; the same commands as
# peer_command in gen.py); floor reads the chain65 sources once, as one
# process.
tool_cmd() {
    local tool="$1" d="$2"
    case "$tool" in
        chain65) echo "$chain65 main" ;;
        acme)    echo "acme -f plain -o out-acme.bin main.a" ;;
        64tass)  echo "64tass -q -b -o out-64tass.bin main.tass" ;;
        xa)      echo "xa -o out-xa.bin main.xa" ;;
        dasm)    echo "dasm main.dasm -f3 -oout-dasm.bin" ;;
        floor)   echo "cat $(tr '\n' ' ' < "$d/files.txt")" ;;
        io)      echo "$io_floor files.txt" ;;
        empty)   echo "$chain65 empty" ;;
        empty-io) echo "$io_floor files.txt empty" ;;
        true)    echo "$start/true" ;;
    esac
}

# chain65's own file work without the assembling (bench/io_floor.cpp): reads
# what it reads, empties and writes files of the sizes it writes.
io_floor="$out/io_floor"
if ! g++ -O2 -static -o "$io_floor" "$here/io_floor.cpp" 2>/dev/null; then
    g++ -O2 -o "$io_floor" "$here/io_floor.cpp"
fi

# Start-up: chain65 on an empty source next to a static program that returns
# at once, the least any process costs, and the file work of that run alone
# (empty-io), the least a run on an empty source costs.
start="$out/start-up"
rm -rf "$start"
mkdir -p "$start/timing"
: > "$start/empty.asm"
echo empty.asm > "$start/files.txt"
cp "$here/../data/optable.dat" "$start/"
# empty-io writes files of the sizes of this run's outputs.
(cd "$start" && "$chain65" empty >/dev/null)
printf 'int main() { return 0; }\n' > "$start/true.cpp"
if ! g++ -O2 -static -o "$start/true" "$start/true.cpp" 2>/dev/null; then
    g++ -O2 -o "$start/true" "$start/true.cpp"
fi

tools=(chain65 "${peer_list[@]}" floor io)
for size in "${size_list[@]}"; do
    rm -rf "$out/$size/timing"
    mkdir -p "$out/$size/timing"
    : > "$out/$size/memory.tsv"
    rm -f "$out/$size/instructions.txt"
done

# Times the named tools in directory $1 for round $r, in the order given,
# into timing/round-$r.json there.
time_round() {
    local d="$1" t
    shift
    local args=()
    for t in "$@"; do
        args+=(-n "$t" "$(tool_cmd "$t" "$d")")
    done
    (cd "$d" && "${pin[@]}" hyperfine -N --style none --warmup 1 --runs "$runs" \
         --export-json "timing/round-$r.json" "${args[@]}" >/dev/null)
}

# The tools named after $1, rotated by $1 places: the order of round $1, so
# that the order changes from round to round.
rotated() {
    local r="$1" i
    shift
    local all=("$@")
    for ((i = 0; i < ${#all[@]}; i++)); do
        printf '%s\n' "${all[$(((i + r) % ${#all[@]}))]}"
    done
}

startup_tools=(empty true empty-io)
echo "Timing: $rounds rounds x $runs runs per tool and size ..."
for ((r = 1; r <= rounds; r++)); do
    mapfile -t order < <(rotated "$r" "${tools[@]}")
    for size in "${size_list[@]}"; do
        time_round "$out/$size" "${order[@]}"
    done
    mapfile -t startup < <(rotated "$r" "${startup_tools[@]}")
    time_round "$start" "${startup[@]}"
    printf '  round %d of %d done\n' "$r" "$rounds"
done

# Peak resident memory and page faults of a tool in a directory, one line per
# run into DIR/memory.tsv.
measure_memory() {
    local t="$1" d="$2" argv kib faults i
    read -r -a argv <<< "$(tool_cmd "$t" "$d")"
    for ((i = 0; i < mem_runs; i++)); do
        (cd "$d" && "${pin[@]}" /usr/bin/time -v \
             -o "$d/timing/time-v.txt" "${argv[@]}" >/dev/null 2>&1)
        kib="$(sed -n 's/.*Maximum resident set size (kbytes): //p' \
               "$d/timing/time-v.txt")"
        faults="$(awk -F': ' '/page faults/ { n += $2 } END { print n }' \
                  "$d/timing/time-v.txt")"
        printf '%s %s %s\n' "$t" "$kib" "$faults" >> "$d/memory.tsv"
    done
}

echo "Peak memory: $mem_runs runs per tool and size under /usr/bin/time -v ..."
for size in "${size_list[@]}"; do
    for t in "${tools[@]}"; do
        measure_memory "$t" "$out/$size"
    done
done
: > "$start/memory.tsv"
for t in "${startup_tools[@]}"; do
    measure_memory "$t" "$start"
done

# Instructions, whole and by phase (bench/phases.py): exact and the same on
# every run, where times drift.
if command -v valgrind >/dev/null 2>&1; then
    echo "Instructions: callgrind on chain65 in each size ..."
    counted="${phases_binary:-$chain65}"
    for size in "${size_list[@]}"; do
        (cd "$out/$size" && python3 "$here/phases.py" "$counted" main \
             > instructions.txt)
    done
else
    echo "Instructions: valgrind missing, not counted"
fi

echo
echo "chain65: $chain65"
[ -z "$phases_binary" ] || echo "phases:  $phases_binary"
echo "peers:  $(for p in "${peer_list[@]}"; do
    case "$p" in
        xa) v="$(dpkg-query -W -f='${Version}' xa65 2>/dev/null || true)";;
        *) v="$(dpkg-query -W -f='${Version}' "$p" 2>/dev/null || true)";;
    esac
    printf '%s %s  ' "$p" "$v"; done)"
echo "machine: $(nproc) CPUs, $(uname -r)${cpu:+, pinned to CPU $cpu}"
python3 "$here/summarize.py" "$out" "$sizes" "$(IFS=,; echo "${tools[*]}")"

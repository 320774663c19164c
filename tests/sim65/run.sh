#!/usr/bin/env bash
# Assembles the programs of this folder with chain65 and runs them in cc65's
# sim65; each program's exit status is its result.
#
#   run.sh CHAIN65_BINARY OPTABLE_DAT [SIMULATOR]
#
# SIMULATOR runs the programs instead of sim65 (chain65-sim takes the same
# files and options).
#
# A main program is a .asm file with a line "; exit status: N"; the other
# .asm files are only reached through APPEND. The object file is a flat
# image from the first ORG on; sim65 wants a 12-byte header in front of it
# ("sim65", version 2, CPU 0 = 6502, the zero-page address of the C stack
# pointer, load address, start address), and ends the run with the value of
# A as exit status when the program jumps to $FFF9.
set -uo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: run.sh CHAIN65_BINARY OPTABLE_DAT [SIMULATOR]" >&2
    exit 2
fi
abspath() { (cd "$(dirname "$1")" && echo "$(pwd)/$(basename "$1")"); }
chain65=$(abspath "$1")
optable=$(abspath "$2")
here=$(cd "$(dirname "$0")" && pwd)
simulator=${3:-sim65}
command -v "$simulator" > /dev/null || { echo "missing $simulator (sim65: Debian package cc65)" >&2; exit 2; }
[[ -x $chain65 ]] || { echo "not executable: $chain65" >&2; exit 2; }
[[ -f $optable ]] || { echo "no such file: $optable" >&2; exit 2; }

# $SCRATCH, removed on every exit; file sizes and time bounded.
. "$(dirname "$0")/../scratch.sh"
work=$SCRATCH

# le16 N: N as a little-endian word in printf's \x form
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }

passed=0 failed=0
fail() { failed=$((failed + 1)); echo "FAIL $1: $2"; }
for src in "$here"/*.asm; do
    expect=$(sed -n 's/^; exit status: \([0-9][0-9]*\).*/\1/p' "$src" | head -n 1)
    [[ -n $expect ]] || continue
    base=$(basename "$src" .asm)
    dir=$work/$base
    mkdir -p "$dir"
    cp "$here"/*.asm "$dir/"
    cp "$optable" "$dir/optable.dat"
    (cd "$dir" && "$chain65" "$base" < /dev/null > out.txt 2>&1)
    rc=$?
    if [[ $rc -ne 0 || ! -s $dir/$base.obj ]]; then
        fail "$base" "chain65 status $rc"
        tail -n 6 "$dir/out.txt" | sed 's/\r$//;s/^/    /'
        continue
    fi
    # the load and start address: the operand of the first ORG
    org=$(sed -n 's/^[^ ;][^ ]* *ORG *\$\([0-9A-Fa-f]*\).*/\1/p' "$src" | head -n 1)
    [[ -n $org ]] || { fail "$base" "no ORG \$hex line"; continue; }
    load=$((16#$org))
    printf "sim65\\x02\\x00\\x00$(le16 $load)$(le16 $load)" > "$dir/$base.sim"
    cat "$dir/$base.obj" >> "$dir/$base.sim"
    "$simulator" -x 5000000 "$dir/$base.sim" > "$dir/sim.txt" 2>&1
    status=$?
    if [[ $status -eq $expect ]]; then
        passed=$((passed + 1))
        echo "ok $base: exit status $status"
    else
        fail "$base" "exit status $status, want $expect"
        head -n 3 "$dir/sim.txt" | sed 's/^/    /'
    fi
done

echo "$(basename "$simulator"): $((passed + failed)) programs"
echo "$passed passed, $failed failed"
(( failed == 0 && passed > 0 ))

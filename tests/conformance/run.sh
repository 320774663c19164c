#!/usr/bin/env bash
# Opcode conformance of chain65 against cc65's ca65/ld65.
#
#   run.sh CHAIN65_BINARY OPTABLE_DAT
#
# gen.sh writes each case twice, in chain65's language and in ca65 syntax;
# both are assembled here in a scratch directory and the bytes compared.
# The expected bytes are the peer's, computed now. Prints "N passed, M failed"
# and exits non-zero on any failure.
set -uo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: run.sh CHAIN65_BINARY OPTABLE_DAT" >&2
    exit 2
fi
abspath() { (cd "$(dirname "$1")" && echo "$(pwd)/$(basename "$1")"); }
chain65=$(abspath "$1")
optable=$(abspath "$2")
here=$(cd "$(dirname "$0")" && pwd)
for tool in ca65 ld65; do
    command -v "$tool" > /dev/null || { echo "missing $tool (Debian package cc65)" >&2; exit 2; }
done
[[ -x $chain65 ]] || { echo "not executable: $chain65" >&2; exit 2; }
[[ -f $optable ]] || { echo "no such file: $optable" >&2; exit 2; }

# $SCRATCH, removed on every exit; file sizes and time bounded.
. "$(dirname "$0")/../scratch.sh"
work=$SCRATCH
bash "$here/gen.sh" "$work/cases" || { echo "generator failed" >&2; exit 2; }

cat > "$work/flat.cfg" <<'EOF'
MEMORY { RAM: start = $0800, size = $F000, file = %O; }
SEGMENTS { CODE: load = RAM, type = rw; }
EOF

passed=0 failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL $1: $2"; }
hex() { od -An -v -tx1 "$1" | tr -s ' \n' '  ' | sed 's/^ //;s/ $//'; }

# peer SRC OUT: assemble and link with ca65; status 0 when both succeed.
peer() {
    ca65 -t none -o "$2.o" "$1" > "$2.log" 2>&1 &&
        ld65 -C "$work/flat.cfg" -o "$2" "$2.o" >> "$2.log" 2>&1
}
# chain SRC DIR: assemble with chain65 as "chain65 T" in DIR; sets crc.
chain() {
    mkdir -p "$2"
    cp "$1" "$2/T.asm"
    cp "$optable" "$2/optable.dat"
    (cd "$2" && "$chain65" T < /dev/null > out.txt 2>&1)
    crc=$?
}
# show what chain65 said and where the bytes part
detail() {   # detail CHAIN_DIR PEER_BIN
    echo "  chain65 status $crc; last output lines:"
    tail -n 4 "$1/out.txt" 2>/dev/null | sed 's/\r$//;s/^/    /'
    if [[ -f $1/T.obj && -f $2 ]]; then
        cmp -l "$1/T.obj" "$2" 2>&1 | head -n 4 | sed 's/^/    cmp (offset, octal chain65, octal peer): /'
        echo "    sizes: chain65 $(stat -c %s "$1/T.obj"), peer $(stat -c %s "$2")"
    fi
}

declare -A opcodes=()
cases=0 lines=0
while read -r name kind size n reason; do
    src=$work/cases/$name
    out=$work/run/$name
    mkdir -p "$out"
    cases=$((cases + 1))
    case $kind in
    op|prog)
        if ! peer "$src.s" "$out/peer.bin"; then
            fail "$name" "peer refused its source: $(head -n 2 "$out/peer.bin.log" | tr '\n' ' ')"
            continue
        fi
        if [[ $kind == op ]]; then
            # The peer must have chosen the intended mode in every variant:
            # one opcode at each step of SIZE bytes after the leading NOP.
            read -ra b <<< "$(hex "$out/peer.bin")"
            want=$((1 + n * size + 1))
            if (( ${#b[@]} != want )); then
                fail "$name" "peer made ${#b[@]} bytes, the mode needs $want"
                continue
            fi
            same=1
            for ((k = 0; k < n; k++)); do
                [[ ${b[1 + k * size]} == "${b[1]}" ]] || same=0
            done
            if (( ! same )); then
                fail "$name" "peer used more than one opcode: ${b[*]}"
                continue
            fi
            opcodes[${b[1]}]=$name
            lines=$((lines + n))
        elif [[ $name == op_*_rel ]]; then
            read -ra b <<< "$(hex "$out/peer.bin")"
            opcodes[${b[127]}]=$name     # the first branch, after 127 NOPs
            lines=$((lines + 5))
        fi
        chain "$src.asm" "$out/c"
        if [[ $crc -ne 0 ]]; then
            fail "$name" "chain65 refused the program"; detail "$out/c" "$out/peer.bin"
        elif ! cmp -s "$out/c/T.obj" "$out/peer.bin"; then
            fail "$name" "bytes differ"; detail "$out/c" "$out/peer.bin"
        else
            pass
        fi
        ;;
    known)
        if ! peer "$src.s" "$out/peer.bin"; then
            fail "$name" "peer refused the equivalent source: $(head -n 2 "$out/peer.bin.log" | tr '\n' ' ')"
            continue
        fi
        chain "$src.asm" "$out/c"
        if [[ $crc -ne 0 ]]; then
            fail "$name" "chain65 refused the program"; detail "$out/c" "$out/peer.bin"
        elif ! cmp -s "$out/c/T.obj" "$out/peer.bin"; then
            fail "$name" "bytes differ from the equivalent peer source ($reason)"
            detail "$out/c" "$out/peer.bin"
        elif peer "$src.nat.s" "$out/nat.bin" && cmp -s "$out/c/T.obj" "$out/nat.bin"; then
            fail "$name" "listed as a difference, but the literal peer source gives the same bytes"
        else
            pass
        fi
        ;;
    reject)
        if ! peer "$src.s" "$out/peer.bin"; then
            fail "$name" "peer refused its source: $(head -n 2 "$out/peer.bin.log" | tr '\n' ' ')"
            continue
        fi
        chain "$src.asm" "$out/c"
        if [[ $crc -ne 1 ]]; then
            fail "$name" "chain65 should stop with an assembly error (status 1), got $crc ($reason)"
            detail "$out/c" "$out/peer.bin"
        else
            pass
        fi
        ;;
    both)
        chain "$src.asm" "$out/c"
        if peer "$src.s" "$out/peer.bin"; then
            fail "$name" "the peer accepted a program meant to be out of range"
        elif [[ $crc -ne 1 ]]; then
            fail "$name" "chain65 should stop with an assembly error (status 1), got $crc"
            detail "$out/c" "$out/peer.bin"
        else
            pass
        fi
        ;;
    *) fail "$name" "unknown kind $kind" ;;
    esac
done < "$work/cases/manifest"

# The opcode cases together must cover the 151 documented opcodes.
if (( ${#opcodes[@]} == 151 )); then
    pass
else
    fail opcode_coverage "the peer produced ${#opcodes[@]} distinct opcodes, not 151"
fi

echo "conformance against $(ca65 --version 2>&1 | head -n 1): ${#opcodes[@]} opcodes, $lines operand lines, $cases programs"
echo "$passed passed, $failed failed"
(( failed == 0 ))

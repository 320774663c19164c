#!/bin/bash
# Assemble every shipped example with chain65 and compare the results with
# the files in its expected/ folder.
#
#   tests/examples/run.sh CHAIN65_BINARY OPTABLE_DAT
#
# For each folder examples/NAME that has an expected/BASE.obj:
#   - the folder (without expected/) and OPTABLE_DAT are copied into a
#     scratch directory and `chain65 BASE` runs there;
#   - the exit status must be 0, BASE.obj must equal expected/BASE.obj
#     byte for byte, and BASE.lst and the console output must equal
#     expected/BASE.lst and expected/BASE.out where those exist;
#   - `chain65 --strict BASE` must give no diagnostic at all, status 0, and
#     the same files and console output.
# Checks that need other tools run when the tool is on the PATH and are
# counted as skipped otherwise:
#   - sim65 (Debian package cc65): an example with expected/sim65.status
#     is run as it is; an example with expected/c64.out is run in a test
#     bed that stands in for the Commodore 64 KERNAL (tests/examples/c64sim,
#     itself assembled with chain65), with expected/c64.in as its input.
#     The output and the exit status must match.
#   - acme (Debian package acme): tests/examples/peer/NAME.a, the same
#     program in acme's syntax, must assemble to expected/BASE.obj, so the
#     expected bytes do not rest on chain65 alone.
# The last line reads "N passed, M failed, K skipped"; the exit status is 1
# when something failed, else 77 (a skipped test for ctest) when something
# was skipped, else 0.

set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 CHAIN65_BINARY OPTABLE_DAT" >&2
    exit 2
fi

abspath() {
    case "$1" in
        /*) printf '%s\n' "$1" ;;
        *) printf '%s/%s\n' "$(pwd)" "$1" ;;
    esac
}

CHAIN65=$(abspath "$1")
OPTABLE=$(abspath "$2")
HERE=$(cd "$(dirname "$0")" && pwd)
EXAMPLES=$(cd "$HERE/../../examples" && pwd)

if [ ! -x "$CHAIN65" ]; then
    echo "error: $CHAIN65 is not an executable" >&2
    exit 2
fi
if [ ! -f "$OPTABLE" ]; then
    echo "error: $OPTABLE not found" >&2
    exit 2
fi

# $SCRATCH, removed on every exit; file sizes and time bounded.
. "$(dirname "$0")/../scratch.sh"

passed=0
failed=0
skipped=0

pass() { passed=$((passed + 1)); echo "PASS $1"; }
fail() { failed=$((failed + 1)); echo "FAIL $1: $2"; }
skip() { skipped=$((skipped + 1)); echo "SKIP $1: $2"; }

# same_file EXPECTED ACTUAL: 0 when equal; otherwise prints where they differ.
same_file() {
    if cmp -s "$1" "$2"; then
        return 0
    fi
    cmp "$1" "$2" 2>&1 | sed 's/^/    /'
    if [ -f "$2" ]; then
        diff "$1" "$2" 2>/dev/null | head -n 10 | sed 's/^/    /'
    fi
    return 1
}

# Assemble one base name in a directory; the console output goes to
# BASE.console and the exit status is returned.
assemble() {
    (cd "$1" && "$CHAIN65" "$2" </dev/null >"$2.console" 2>"$2.stderr")
}

# The test bed for the Commodore 64 examples, built once when needed.
C64BED_STATE=unbuilt
build_c64bed() {
    local bed="$SCRATCH/c64bed" base
    mkdir -p "$bed"
    cp "$HERE/c64sim/C64LOW.asm" "$HERE/c64sim/C64HIGH.asm" "$bed/"
    cp "$OPTABLE" "$bed/optable.dat"
    for base in C64LOW C64HIGH; do
        if ! assemble "$bed" "$base"; then
            C64BED_STATE="assembling $base failed"
            return
        fi
    done
    C64BED_STATE=built
}

# c64_image PROGRAM_OBJ IMAGE: the simulator file with the program at $C000.
# The file holds the 12-byte header and then the memory from $0200 on, so
# address A lies at offset 12 + A - $0200.
c64_image() {
    local bed="$SCRATCH/c64bed"
    cp "$bed/C64LOW.obj" "$2"
    dd if="$1" of="$2" bs=1 seek=$((12 + 0xC000 - 0x200)) conv=notrunc 2>/dev/null &&
        dd if="$bed/C64HIGH.obj" of="$2" bs=1 seek=$((12 + 0xFE00 - 0x200)) conv=notrunc 2>/dev/null
}

# check_run NAME WHAT EXPECTED_OUT EXPECTED_STATUS ACTUAL_OUT ACTUAL_STATUS
check_run() {
    if [ "$6" != "$4" ]; then
        fail "$1 ($2)" "exit status $6, expected $4"
    elif ! same_file "$3" "$5"; then
        fail "$1 ($2)" "output differs"
    else
        pass "$1 ($2)"
    fi
}

count=0
for dir in "$EXAMPLES"/*/; do
    dir=${dir%/}
    name=$(basename "$dir")
    expected="$dir/expected"
    for want in "$expected"/*.obj; do
        [ -f "$want" ] || continue
        base=$(basename "$want" .obj)
        count=$((count + 1))
        work="$SCRATCH/$name"
        rm -rf "$work"
        mkdir -p "$work"
        for f in "$dir"/*; do
            [ "$(basename "$f")" = expected ] && continue
            cp -R "$f" "$work/"
        done
        cp "$OPTABLE" "$work/optable.dat"

        assemble "$work" "$base"
        status=$?
        if [ $status -ne 0 ]; then
            fail "$name" "chain65 $base ended with exit status $status"
            sed 's/^/    /' "$work/$base.console" | head -n 20
            continue
        fi
        problem=""
        if ! same_file "$want" "$work/$base.obj"; then
            problem="$problem object"
        fi
        if [ -f "$expected/$base.lst" ] && ! same_file "$expected/$base.lst" "$work/$base.lst"; then
            problem="$problem listing"
        fi
        if [ -f "$expected/$base.out" ] && ! same_file "$expected/$base.out" "$work/$base.console"; then
            problem="$problem console-output"
        fi
        if [ -n "$problem" ]; then
            fail "$name" "differs from expected/:$problem"
        else
            pass "$name"
        fi

        # No warning at all, and --strict writes the same files and output.
        mkdir -p "$work/plain"
        cp "$work/$base.obj" "$work/$base.lst" "$work/$base.console" "$work/plain/"
        (cd "$work" && "$CHAIN65" --strict "$base" </dev/null >"$base.console" 2>"$base.stderr")
        status=$?
        if [ $status -ne 0 ] || [ -s "$work/$base.stderr" ]; then
            sed 's/^/    /' "$work/$base.stderr" | head -n 10
            fail "$name (--strict)" "exit status $status, or something on standard error"
        elif ! same_file "$work/plain/$base.obj" "$work/$base.obj" ||
            ! same_file "$work/plain/$base.lst" "$work/$base.lst" ||
            ! same_file "$work/plain/$base.console" "$work/$base.console"; then
            fail "$name (--strict)" "the files or the output differ from the run without it"
        else
            pass "$name (--strict)"
        fi

        # Runs in the simulator, with the object chain65 has just written.
        if [ -f "$expected/sim65.status" ]; then
            if command -v sim65 >/dev/null 2>&1; then
                (cd "$work" && sim65 "$base.obj" >sim65.out 2>sim65.err </dev/null)
                got=$?
                check_run "$name" sim65 "$expected/sim65.out" "$(cat "$expected/sim65.status")" \
                    "$work/sim65.out" "$got"
            else
                skip "$name (sim65)" "sim65 not found (Debian package cc65)"
            fi
        fi
        if [ -f "$expected/c64.out" ]; then
            if command -v sim65 >/dev/null 2>&1; then
                [ "$C64BED_STATE" = unbuilt ] && build_c64bed
                if [ "$C64BED_STATE" != built ]; then
                    fail "$name (c64 test bed)" "$C64BED_STATE"
                else
                    c64_image "$work/$base.obj" "$work/c64.img"
                    input=/dev/null
                    [ -f "$expected/c64.in" ] && input="$expected/c64.in"
                    (cd "$work" && sim65 c64.img >c64.out 2>c64.err <"$input")
                    got=$?
                    check_run "$name" "c64 test bed" "$expected/c64.out" 0 "$work/c64.out" "$got"
                fi
            else
                skip "$name (c64 test bed)" "sim65 not found (Debian package cc65)"
            fi
        fi

        # The expected bytes, checked against a peer assembler.
        peer="$HERE/peer/$name.a"
        if [ -f "$peer" ]; then
            if command -v acme >/dev/null 2>&1; then
                if acme -f plain -o "$work/peer.bin" "$peer" >"$work/peer.log" 2>&1 &&
                    same_file "$want" "$work/peer.bin"; then
                    pass "$name (acme peer)"
                else
                    sed 's/^/    /' "$work/peer.log"
                    fail "$name (acme peer)" "acme's bytes differ from expected/$base.obj"
                fi
            else
                skip "$name (acme peer)" "acme not found (Debian package acme)"
            fi
        fi
    done
done

if [ $count -eq 0 ]; then
    fail "examples" "no example with an expected/*.obj found in $EXAMPLES"
fi

echo "$passed passed, $failed failed, $skipped skipped"
[ $failed -eq 0 ] || exit 1
# A check left out for a missing tool makes the whole test a skipped one.
[ $skipped -eq 0 ] || exit 77

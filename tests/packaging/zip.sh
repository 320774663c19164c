#!/bin/bash
# Build the Windows zip and use it as a user would, under Wine.
#
#   tests/packaging/zip.sh BUILD_DIR WINE_RUN OBJDUMP
#
# BUILD_DIR is a configured and built Windows tree (cmake/package_zip.cmake);
# WINE_RUN runs a Windows program under Wine (the build's wine/wine-run);
# OBJDUMP is the cross toolchain's objdump. The script runs `cpack -G ZIP`
# there, unpacks the zip into a scratch folder, checks its files, checks that
# chain65.exe needs no DLL beyond Windows' own, and assembles every example
# with the unpacked chain65.exe: once reading the optable.dat beside it, once
# a copy in the example's folder. The objects and listings must equal the
# examples' expected/ files. A chain65.exe alone must stop for want of
# optable.dat. The unpacked chain65-sim.exe runs the HELLO example's object
# file, its output's bytes untranslated.
# The last line reads "N passed, M failed"; the exit status is 0 only when
# nothing failed.

set -u

if [ $# -ne 3 ]; then
    echo "usage: $0 BUILD_DIR WINE_RUN OBJDUMP" >&2
    exit 2
fi
BUILD=$(cd "$1" 2>/dev/null && pwd) || { echo "error: $1 is not a directory" >&2; exit 2; }
WINE_RUN=$2
OBJDUMP=$3

. "$(dirname "$0")/common.sh"

# $SCRATCH, removed on every exit; file sizes and time bounded.
. "$(dirname "$0")/../scratch.sh"

# 1. The package.
(cd "$BUILD" && cpack -G ZIP -B "$SCRATCH/out") >"$SCRATCH/cpack.log" 2>&1
status=$?
zip=$(ls "$SCRATCH"/out/chain65-*-win64.zip 2>/dev/null | head -n 1)
if [ $status -ne 0 ] || [ -z "$zip" ]; then
    sed 's/^/    /' "$SCRATCH/cpack.log"
    fail "cpack -G ZIP builds chain65-*-win64.zip" "status $status"
    finish
fi
pass "cpack -G ZIP builds $(basename "$zip") ($(stat -c %s "$zip") bytes)"

# 2. Its files, unpacked.
mkdir "$SCRATCH/root"
if (cd "$SCRATCH/root" && cmake -E tar xf "$zip"); then
    pass "the zip unpacks"
else
    fail "the zip unpacks"
    finish
fi
ROOT="$SCRATCH/root/$(basename "$zip" .zip)"
EXE="$ROOT/chain65.exe"
for f in chain65.exe chain65-sim.exe optable.dat README.md chain65.txt chain65.html \
    chain65-sim.txt chain65-sim.html examples; do
    [ -e "$ROOT/$f" ] && pass "$f in the zip's folder" || fail "$f in the zip's folder"
done
cmp -s "$ROOT/optable.dat" "$(dirname "$0")/../../data/optable.dat" &&
    pass "optable.dat byte for byte as shipped" || fail "optable.dat byte for byte as shipped"
if grep -q "cross-assembler for the MOS 6502" "$ROOT/chain65.txt" && [ "$(grep -vc $'\r$' "$ROOT/chain65.txt")" = 0 ]; then
    pass "chain65.txt: the manual, every line ending in CR LF"
else
    fail "chain65.txt: the manual, every line ending in CR LF"
fi
grep -q "cross-assembler for the MOS 6502" "$ROOT/chain65.html" && grep -q "</html>" "$ROOT/chain65.html" &&
    pass "chain65.html: the manual" || fail "chain65.html: the manual"

# 3. chain65.exe and chain65-sim.exe need only the DLLs every Windows has.
for program in "$EXE" "$ROOT/chain65-sim.exe"; do
    name=$(basename "$program")
    dlls=$("$OBJDUMP" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')
    foreign=""
    for dll in $dlls; do
        case $dll in
            kernel32.dll | msvcrt.dll | ntdll.dll | advapi32.dll | user32.dll) ;;
            *) foreign="$foreign $dll" ;;
        esac
    done
    if [ -n "$dlls" ] && [ -z "$foreign" ]; then
        pass "$name imports only system DLLs: $dlls"
    else
        fail "$name imports only system DLLs" "imports$foreign (all: $dlls)"
    fi
done

# 4. The unpacked chain65.exe assembles the unpacked examples, with the
# optable.dat beside it, and with a copy in the example's folder.
assemble_examples "$ROOT/examples" "" "$SCRATCH/beside" "$WINE_RUN" "$EXE"
assemble_examples "$ROOT/examples" "$ROOT/optable.dat" "$SCRATCH/copied" "$WINE_RUN" "$EXE"

# 5. A chain65.exe with no optable.dat beside it nor in the current folder
# stops at opening it, with status 2.
mkdir -p "$SCRATCH/lone"
cp "$EXE" "$SCRATCH/lone/"
(cd "$SCRATCH/lone" && "$WINE_RUN" chain65.exe PROG </dev/null >out.txt 2>&1)
status=$?
if [ $status -eq 2 ] && [ "$(cat "$SCRATCH/lone/out.txt")" = $'Runtime error 002 at 0001:0026.\r' ]; then
    pass "without optable.dat: Runtime error 002 at 0001:0026, exit status 2"
else
    fail "without optable.dat: Runtime error 002 at 0001:0026, exit status 2" \
        "status $status, output: $(head -c 200 "$SCRATCH/lone/out.txt")"
fi

# 6. chain65-sim.exe runs the HELLO example's object file: its line ends
# as the program writes them, LF, not turned into CR LF.
mkdir -p "$SCRATCH/sim"
cp "$ROOT/examples/hello/expected/HELLO.obj" "$SCRATCH/sim/"
(cd "$SCRATCH/sim" && "$WINE_RUN" "$ROOT/chain65-sim.exe" --load '$C000' HELLO.obj </dev/null >out.txt 2>err.txt)
status=$?
if [ $status -eq 0 ] && cmp -s "$SCRATCH/sim/out.txt" <(printf 'HELLO, WORLD!\n'); then
    pass "chain65-sim.exe runs HELLO.obj: HELLO, WORLD! and LF, status 0"
else
    fail "chain65-sim.exe runs HELLO.obj: HELLO, WORLD! and LF, status 0" \
        "status $status, output: $(od -An -c "$SCRATCH/sim/out.txt" | head -c 200) $(head -c 200 "$SCRATCH/sim/err.txt")"
fi

finish

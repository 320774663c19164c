#!/bin/bash
# Build the Debian package and use it as a user would.
#
#   tests/packaging/deb.sh BUILD_DIR
#
# BUILD_DIR is a configured and built tree whose CMakeLists.txt includes
# cmake/install.cmake.  The script runs `cpack -G DEB` there, unpacks the
# .deb into a scratch root with `dpkg -x` (nothing is installed on the
# machine), checks the package's fields and files, and assembles every
# installed example with the installed binary, once with the installed
# optable.dat copied into the working directory and once with the installed
# one alone.  The objects must equal the examples' expected/ files.
#
# Needs cmake (cpack) and dpkg; dpkg-shlibdeps (Debian package dpkg-dev)
# for the package's library dependencies. lintian checks the package as
# Debian does, and man-db that the installed manual page opens: without
# them the other checks run and the test is counted as skipped (77).
# The tally reads "N passed, M failed"; the exit status is 0 only when
# nothing failed and nothing was left out.

set -u

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
BUILD=$(cd "$1" 2>/dev/null && pwd) || { echo "error: $1 is not a directory" >&2; exit 2; }
if [ ! -f "$BUILD/CPackConfig.cmake" ]; then
    echo "error: $BUILD has no CPackConfig.cmake: configure it with cmake/install.cmake included" >&2
    exit 2
fi
for tool in cpack dpkg dpkg-deb; do
    if ! command -v $tool >/dev/null 2>&1; then
        echo "error: $tool not found" >&2
        exit 2
    fi
done

. "$(dirname "$0")/common.sh"

# $SCRATCH, removed on every exit; file sizes and time bounded.
. "$(dirname "$0")/../scratch.sh"

# 1. The package.
(cd "$BUILD" && cpack -G DEB -B "$SCRATCH/out") >"$SCRATCH/cpack.log" 2>&1
status=$?
deb=$(ls "$SCRATCH"/out/chain65_*.deb 2>/dev/null | head -n 1)
if [ $status -ne 0 ] || [ -z "$deb" ]; then
    sed 's/^/    /' "$SCRATCH/cpack.log"
    fail "cpack -G DEB builds chain65_*.deb" "status $status"
    finish
fi
pass "cpack -G DEB builds $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1" 2>/dev/null; }
[ "$(field Package)" = chain65 ] && pass "Package: chain65" || fail "Package: chain65" "got '$(field Package)'"
[ -n "$(field Version)" ] && pass "Version: $(field Version)" || fail "Version is set"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] &&
    pass "Architecture: $(field Architecture)" ||
    fail "Architecture is the host's" "got '$(field Architecture)'"
[ -n "$(field Maintainer)" ] && pass "Maintainer: $(field Maintainer)" || fail "Maintainer is set"
[ -n "$(field Description)" ] && pass "Description is set" || fail "Description is set"
# Debian's own checks: errors fail, warnings are shown.
if command -v lintian >/dev/null 2>&1; then
    # Its own temporary files, which it leaves behind, go to the scratch folder.
    if TMPDIR=$SCRATCH lintian --fail-on error "$deb" >"$SCRATCH/lintian.log" 2>&1; then
        pass "lintian finds no error"
    else
        fail "lintian finds no error"
    fi
    grep -v "running with root privileges" "$SCRATCH/lintian.log" | sed 's/^/    /'
else
    skip "lintian" "lintian not found (apt-get install lintian)"
fi
# A statically linked program needs no shared library; a dynamic one needs libc6.
if dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/chain65 | od -An -c -N 4096 |
    tr -d ' \n' | grep -q 'ld-linux'; then
    case "$(field Depends)" in
        *libc6*) pass "Depends: $(field Depends)" ;;
        *) fail "Depends names libc6" "got '$(field Depends)'" ;;
    esac
else
    [ -z "$(field Depends)" ] && pass "a static chain65 depends on no package" ||
        fail "a static chain65 depends on no package" "got '$(field Depends)'"
fi

# 2. Its files, unpacked into a scratch root.
ROOT="$SCRATCH/root"
if dpkg -x "$deb" "$ROOT"; then
    pass "dpkg -x unpacks the package"
else
    fail "dpkg -x unpacks the package"
    finish
fi
BIN="$ROOT/usr/bin/chain65"
OPTABLE="$ROOT/usr/share/chain65/optable.dat"
MANPAGE="$ROOT/usr/share/man/man1/chain65.1"
EXAMPLES="$ROOT/usr/share/doc/chain65/examples"
[ -x "$BIN" ] && pass "usr/bin/chain65" || fail "usr/bin/chain65 is an executable"
[ -f "$OPTABLE" ] && [ "$(wc -l <"$OPTABLE")" -ge 56 ] &&
    pass "usr/share/chain65/optable.dat" || fail "usr/share/chain65/optable.dat holds 56 lines"
if [ ! -f "$MANPAGE" ] && [ -f "$MANPAGE.gz" ]; then
    MANPAGE="$MANPAGE.gz"
fi
[ -f "$MANPAGE" ] && pass "usr/share/man/man1/$(basename "$MANPAGE")" || fail "usr/share/man/man1/chain65.1"
[ -d "$EXAMPLES" ] && pass "usr/share/doc/chain65/examples" || fail "usr/share/doc/chain65/examples"
SIM="$ROOT/usr/bin/chain65-sim"
[ -x "$SIM" ] && pass "usr/bin/chain65-sim" || fail "usr/bin/chain65-sim is an executable"
{ [ -f "$ROOT/usr/share/man/man1/chain65-sim.1" ] || [ -f "$ROOT/usr/share/man/man1/chain65-sim.1.gz" ]; } &&
    pass "usr/share/man/man1/chain65-sim.1" || fail "usr/share/man/man1/chain65-sim.1"
if [ -x "$SIM" ] && [ -f "$EXAMPLES/hello/expected/HELLO.obj" ] &&
    [ "$("$SIM" --load '$C000' "$EXAMPLES/hello/expected/HELLO.obj")" = "HELLO, WORLD!" ]; then
    pass "the installed chain65-sim runs the HELLO example"
else
    fail "the installed chain65-sim runs the HELLO example"
fi

if ! command -v man >/dev/null 2>&1; then
    skip "man -l" "man not found (apt-get install man-db)"
elif [ -f "$MANPAGE" ]; then
    if MANWIDTH=80 man -l "$MANPAGE" 2>&1 </dev/null | grep -q "cross-assembler for the MOS 6502"; then
        pass "the installed manual page opens with man -l"
    else
        fail "the installed manual page opens with man -l"
    fi
fi
case $MANPAGE in
    *.gz) pass "the manual page is compressed" ;;
    *) fail "the manual page is compressed" "usr/share/man/man1/chain65.1 is not" ;;
esac
[ -f "$ROOT/usr/share/doc/chain65/copyright" ] && pass "usr/share/doc/chain65/copyright" ||
    fail "usr/share/doc/chain65/copyright"

# 3. The installed binary and data file assemble the installed examples, with
# optable.dat copied into the directory and with the installed one alone.
assemble_examples "$EXAMPLES" "$OPTABLE" "$SCRATCH/work" "$BIN"
assemble_examples "$EXAMPLES" "" "$SCRATCH/installed" "$BIN"

# 3b. The language server, when the build has one, answers initialize.
if [ -x "$BUILD/chain65-lsp" ]; then
    LSP="$ROOT/usr/bin/chain65-lsp"
    [ -x "$LSP" ] && pass "usr/bin/chain65-lsp" || fail "usr/bin/chain65-lsp is an executable"
    [ -f "$ROOT/usr/share/man/man1/chain65-lsp.1" ] || [ -f "$ROOT/usr/share/man/man1/chain65-lsp.1.gz" ] &&
        pass "usr/share/man/man1/chain65-lsp.1" || fail "usr/share/man/man1/chain65-lsp.1"
    lsp_message() { printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
    answer=$( { lsp_message '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}}'
                lsp_message '{"jsonrpc":"2.0","id":2,"method":"shutdown"}'
                lsp_message '{"jsonrpc":"2.0","method":"exit"}'; } | "$LSP")
    status=$?
    case "$answer" in
        *'"name":"chain65-lsp"'*) [ $status = 0 ] && pass "chain65-lsp answers initialize and exits with 0" ||
                                      fail "chain65-lsp exits with 0" "status $status" ;;
        *) fail "chain65-lsp answers initialize" "got '$answer'" ;;
    esac
fi

# 4. A lone copy of the binary, with no optable.dat anywhere, stops with status 2.
mkdir -p "$SCRATCH/lone"
cp "$BIN" "$SCRATCH/lone/chain65"
without_optable "$SCRATCH/empty" "$SCRATCH/lone/chain65"

finish

#!/usr/bin/env bash
# The makefile of README.md's "Using chain65 in a build", run as a user runs
# it: with the program of a `cmake --install` tree and no optable.dat beside
# the sources.
#
#   readme.sh BUILD_DIR
#
# It builds the examples HELLO and MULTI (the objects must equal the
# expected ones, and stay up to date), rebuilds MULTI alone when a file it
# APPENDs changes, goes on when a file a source no longer APPENDs is gone,
# and stops on an error with the error's FILE:LINE: line and no object left.
set -u
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
. "$(dirname "$0")/../scratch.sh"
tmp=$SCRATCH

fail=0
check() { # check WHAT COMMAND...: runs the command, reports it
  local what=$1
  shift
  if "$@"; then echo "ok $what"; else echo "FAIL $what"; fail=1; fi
}

cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; echo "FAIL cmake --install"; exit 1; }
chain65=$tmp/prefix/bin/chain65

work=$tmp/work
mkdir "$work"
awk '/^```make$/ {on = 1; next} /^```$/ {on = 0} on' "$repo/README.md" > "$work/Makefile"
[ -s "$work/Makefile" ] || { echo "FAIL no makefile in README.md"; exit 1; }
cp "$repo/examples/hello/HELLO.asm" "$repo"/examples/multi/*.asm "$repo"/examples/multi/*.ASM "$work/"
# Runs make; then every file is a few seconds old, so that a file changed
# afterwards is newer also where the file system counts whole seconds.
mk() {
  make -C "$work" CHAIN65="$chain65" "$@" >"$tmp/make.out" 2>"$tmp/make.err"
  local status=$?
  touch -d "@$(($(date +%s) - 5))" "$work"/*
  return $status
}
fails() { ! "$@"; }

check "make builds the examples" mk
check "HELLO.obj as expected" cmp -s "$work/HELLO.obj" "$repo/examples/hello/expected/HELLO.obj"
check "MULTI.obj as expected" cmp -s "$work/MULTI.obj" "$repo/examples/multi/expected/MULTI.obj"
check "no warning on them" test ! -s "$tmp/make.err"
check "MULTI.d names what MULTI APPENDs and the installed optable.dat" \
  grep -q "^MULTI.obj MULTI.lst: MULTI.asm MATH.ASM PRINT.ASM .*/share/chain65/optable.dat$" \
  "$work/MULTI.d"
check "then all is up to date" mk -q

touch "$work/MATH.ASM"
check "a changed APPENDed file makes MULTI again" mk
check "and MULTI alone" sh -c "grep -q -- '--deps=MULTI.d MULTI' '$tmp/make.out' &&
                              ! grep -q 'HELLO' '$tmp/make.out'"

printf 'TAIL     ORG  $C000\r\n         RTS\r\n         APPEND PART.ASM\r\n' > "$work/TAIL.asm"
printf '         NOP\r\n' > "$work/PART.ASM"
check "a source that APPENDs PART.ASM" mk TAIL.obj
printf 'TAIL     ORG  $C000\r\n         RTS\r\n' > "$work/TAIL.asm"
rm "$work/PART.ASM"
check "goes on once PART.ASM is no longer APPENDed and gone" mk TAIL.obj

printf 'BAD      ORG  $C000\r\n         JUNK\r\n' > "$work/BAD.asm"
check "an error stops make" fails mk BAD.obj
check "with the error's line" grep -q "^BAD.asm:2:10: error: Syntax error$" "$tmp/make.err"
check "and no object left" test ! -e "$work/BAD.obj"
[ $fail = 0 ] || { echo "--- make's output"; cat "$tmp/make.out" "$tmp/make.err"; }
exit $fail

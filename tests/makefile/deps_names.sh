#!/usr/bin/env bash
# The make rule of --deps, read by make, for files whose names hold
# characters that make takes for syntax: with each such file APPENDed (or
# as the source), make must find it as a prerequisite (up to date while it
# is older than the object, out of date once it is newer) and go on when it
# is deleted. A name make cannot read at all is refused: status 1, a line
# on standard error, and no rule written.
#
#   deps_names.sh CHAIN65 OPTABLE_DAT
set -u
bin=$(realpath "$1")
. "$(dirname "$0")/../scratch.sh"
tmp=$SCRATCH
ulimit -f 10240
cp "$2" "$tmp/optable.dat"
cd "$tmp"
passed=0
failed=0
fail() { echo "FAIL $*"; failed=$((failed + 1)); }

# The rule's first target, the object, is the goal; the pattern gives it a
# recipe.
cat > test.mk <<'MAKE'
include PROG.d
%.obj:
	@echo made
MAKE

# Every file ten seconds old, the object five: a file touched now is newer
# also where the file system keeps coarse times.
settle() {
  touch -d "@$(($(date +%s) - 10))" -- * && touch -d "@$(($(date +%s) - 5))" -- "$1.obj"
}

# spelled BASE FILE: BASE.asm APPENDs FILE (when BASE is PROG) or is
# itself the file with the awkward name; make must see FILE.
spelled() {
  local base=$1 file=$2
  rm -f -- *.obj *.lst PROG.* "$file"
  printf '         NOP\r\n' > "$file"
  [ "$base" = PROG ] && printf 'PROG     ORG  $C000\r\n         APPEND %s\r\n' "$file" > PROG.asm
  "$bin" --deps=PROG.d "$base" > /dev/null 2> err || { fail "$file: status $?: $(cat err)"; return; }
  settle "$base"
  if ! make -q -f test.mk 2> err; then
    fail "$file: make -q finds the object out of date, or fails: $(cat err) $(cat PROG.d)"
    return
  fi
  touch -- "$file"
  if make -q -f test.mk 2> /dev/null; then
    fail "$file: newer than the object, yet make -q finds it up to date: $(cat PROG.d)"
    return
  fi
  rm -f -- "$file"
  if ! make -f test.mk > /dev/null 2> err; then
    fail "$file: deleted, make stops: $(cat err)"
    return
  fi
  passed=$((passed + 1))
}

for name in 'C:LIB.ASM' 'A%B.ASM' 'A#B.ASM' 'A$B.ASM' 'A*B.ASM' 'A?B.ASM' \
  'A[B].ASM' 'A|B.ASM' 'A\B.ASM' 'A\#B.ASM' 'A\\:B.ASM' '~B.ASM' 'A!B&C.ASM'; do
  spelled PROG "$name"
done
# A source with a blank in its name: the object and listing targets too.
spelled 'A B' 'A B.asm'

# refused FILE: PROG.asm APPENDs FILE, whose name make cannot read.
refused() {
  local file=$1
  rm -f -- PROG.* "$file"
  printf '         NOP\r\n' > "$file"
  printf 'PROG     ORG  $C000\r\n         APPEND %s\r\n' "$file" > PROG.asm
  "$bin" --deps=PROG.d PROG > /dev/null 2> err
  local status=$?
  local want="chain65: cannot create 'PROG.d': make cannot read the name '$file'"
  if [ "$status" != 1 ] || [ "$(cat err)" != "$want" ] || [ -e PROG.d ]; then
    fail "$file: status $status, $(cat err), $(ls PROG.*)"
    return
  fi
  rm -f -- "$file"
  passed=$((passed + 1))
}
for name in 'A;B.ASM' 'A=B.ASM' 'A(B).ASM' $'A\tB.ASM' 'AB.ASM\'; do
  refused "$name"
done

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]

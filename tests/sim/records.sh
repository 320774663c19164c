#!/usr/bin/env bash
# chain65-sim runs the Intel HEX and S-record files that chain65 --format
# writes, and (with --peer) those that 64tass writes of the same bytes: the
# HELLO example's output, status and cycles as its flat image's, and the
# bytes loaded (shown by --disassemble) as those of the flat image for
# random images of every size, up to one that ends at $FFFF.
#
#   records.sh CHAIN65 OPTABLE CHAIN65_SIM EXAMPLES_DIR [--peer]
#
# The last line reads "N passed, M failed".
set -u
abspath() { (cd "$(dirname "$1")" && echo "$(pwd)/$(basename "$1")"); }
chain65=$(abspath "$1")
optable=$(abspath "$2")
sim=$(abspath "$3")
examples=$(cd "$4" && pwd)
peer=${5:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ulimit -f 100000
cd "$work" || exit 1
cp "$optable" optable.dat
cp "$examples/hello/HELLO.asm" .
passed=0
failed=0
pass() { passed=$((passed + 1)); echo "PASS $1"; }
fail() { failed=$((failed + 1)); echo "FAIL $1${2:+: $2}"; }

# What a run shows: standard output, the cycle line and the status.
run_shown() {
  "$sim" -c "$@" 2>&1
  echo "status $?"
}

"$chain65" HELLO >/dev/null || { echo "chain65 HELLO failed"; exit 1; }
cp HELLO.obj hello.bin
flat=$(run_shown --load '$C000' hello.bin)
declare -A option=([ihex]=--intel-hex [srec]=--s-record)
for format in ihex srec; do
  if [ -z "$peer" ]; then
    "$chain65" --format=$format HELLO >/dev/null && cp HELLO.obj hello.$format
    maker=chain65
  else
    printf '* = $C000\n.binary "hello.bin"\n' >hello.tass
    64tass -q "${option[$format]}" hello.tass -o hello.$format
    maker=64tass
  fi
  shown=$(run_shown hello.$format)
  [ "$shown" = "$flat" ] && pass "HELLO as $format from $maker runs as its flat image" ||
    fail "HELLO as $format from $maker runs as its flat image" "$shown"
done

# Random images: the disassembly of the records equals the flat image's.
sizes=(1 2 31 32 33 255 256 257 1000 4096 22272)
for i in "${!sizes[@]}"; do
  size=${sizes[$i]}
  head -c "$size" /dev/urandom >image.bin
  if [ "$i" = $((${#sizes[@]} - 1)) ]; then
    load=$((0x10000 - size)) # ends at $FFFF
  else
    load=$(((RANDOM * 2 + i) % (0x10000 - size)))
  fi
  hex=$(printf '$%04X' "$load")
  expected=$("$sim" --disassemble --load "$hex" image.bin)
  for format in ihex srec; do
    if [ -z "$peer" ]; then
      # chain65 writes the image through a source of DC lines.
      {
        echo "ORIGIN   ORG  $hex"
        od -An -v -tx1 image.bin | tr -s ' \n' '\n\n' | grep . | tr a-f A-F |
          sed "s/.*/         DC   H'&'/"
        echo "         END"
      } >IMAGE.asm
      "$chain65" --format=$format IMAGE >/dev/null && cp IMAGE.obj image.$format
    else
      printf '* = %s\n.binary "image.bin"\n' "$hex" >image.tass
      64tass -q "${option[$format]}" image.tass -o image.$format
    fi
    actual=$("$sim" --disassemble image.$format)
    [ "$actual" = "$expected" ] && pass "$size bytes at $hex as $format" ||
      fail "$size bytes at $hex as $format" "$(diff <(echo "$expected") <(echo "$actual") | head -5)"
  done
done
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]

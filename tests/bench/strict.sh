#!/usr/bin/env bash
# The benchmark's program, as bench/gen.py writes it, assembles under
# --strict with nothing at all on standard error, and -W changes neither its
# files nor its console output.
#
#   strict.sh CHAIN65 REPO

set -u
chain65=$(realpath "$1")
repo=$(realpath "$2")
. "$(dirname "$0")/../scratch.sh"
tmp=$SCRATCH
python3 "$repo/bench/gen.py" --out "$tmp" --sizes full,full-c10 --quiet || exit 1
fail=0
for size in full full-c10; do
  cd "$tmp/$size" || exit 1
  "$chain65" main > plain.out 2> plain.err
  plain=$?
  mkdir plain && cp main.obj main.lst plain/
  "$chain65" --strict main > strict.out 2> strict.err
  strict=$?
  if [ $plain != 0 ] || [ $strict != 0 ] || [ -s plain.err ] || [ -s strict.err ]; then
    echo "FAIL $size: status $plain, with --strict $strict"
    head -n 20 strict.err
    fail=1
  elif ! cmp -s plain.out strict.out || ! cmp -s main.obj plain/main.obj ||
      ! cmp -s main.lst plain/main.lst; then
    echo "FAIL $size: --strict changed the output or the files"
    fail=1
  else
    echo "ok $size"
  fi
done
exit $fail

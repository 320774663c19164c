#!/usr/bin/env bash
# The case runner holds a broken program to its bounds: run_case.sh runs a
# one-line case with stand-ins for chain65 that never stop (one writes its
# listing on and on, one its console output, one hangs) and with the
# runner's own limits made small (CHAIN65_FILE_LIMIT_KB, CHAIN65_TIME_LIMIT). Each run must fail, the writers must be
# stopped at the file size limit, the hanging one at the time limit or by
# SIGTERM or SIGINT, and no scratch folder may be left behind.
#
#   runner_bounds.sh OPTABLE
set -u
. "$(dirname "$0")/../scratch.sh"
runner=$(cd "$(dirname "$0")" && pwd)/run_case.sh
optable=$(realpath "$1")

case_dir=$SCRATCH/case
mkdir -p "$case_dir/files" "$case_dir/expected"
printf ' NOP\r\n' > "$case_dir/files/P.asm"
echo P > "$case_dir/args"
: > "$case_dir/expected/stdout"
echo 0 > "$case_dir/expected/status"

# Stand-ins for chain65: each reports on standard error how its writing
# ended (128 + 25: killed by SIGXFSZ) and how large the file grew.
mutant() {
  printf '#!/bin/sh\n%s\n' "$2" > "$SCRATCH/$1"
  chmod +x "$SCRATCH/$1"
}
mutant endless-listing 'yes "    1 0000: EA        NOP" > P.lst; echo "writer $? size $(stat -c %s P.lst)" >&2'
mutant endless-console 'exec 3>&1; yes "Pass one."; echo "writer $? size $(stat -L -c %s /proc/self/fd/3)" >&2'
# The hanging one leaves its process group's number in $CHAIN65_MARK.
mutant hangs 'cut -d" " -f5 /proc/$$/stat > "$CHAIN65_MARK.new"; mv "$CHAIN65_MARK.new" "$CHAIN65_MARK"; exec sleep 600'

limit_kb=1024
runs=$SCRATCH/runs
fail=0
check() { # check WHAT COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok $what"; else echo "FAIL $what"; fail=1; fi
}
# run_case PROGRAM: the runner on the case, its scratch folders in $runs,
# with a file size limit of $limit_kb; sets $status and $out. A runner that
# keeps to no time limit is killed after a minute (status 137).
run_case() {
  rm -rf "$runs" && mkdir "$runs"
  out=$(CHAIN65_FILE_LIMIT_KB=$limit_kb TMPDIR=$runs \
        timeout -s KILL 60 bash "$runner" "$SCRATCH/$1" "$optable" "$case_dir" 2>&1)
  status=$?
}
no_folder_left() { [ -z "$(ls -A "$runs")" ]; }

for stream in listing console; do
  run_case "endless-$stream"
  check "an endless $stream fails the case" test "$status" = 1
  check "the endless $stream stops at the file size limit" \
    grep -q "^> writer 153 size $((limit_kb * 1024))$" <<< "$out"
  check "the endless $stream leaves no folder" no_folder_left
done

# The time limit: what ctest's TIMEOUT would be, less its margin.
CHAIN65_TIME_LIMIT=2 CHAIN65_MARK=$SCRATCH/mark run_case hangs
check "a run past the time limit fails the case" test "$status" = 124
check "a run past the time limit leaves no folder" no_folder_left

# A signal to the runner and its program, as from a terminal or a driver
# that sends one to the whole process group. With job control on, the
# runner is a process group of its own, and keeps SIGINT as it is instead
# of having it ignored, as a command typed at a terminal does.
set -m
for signal in TERM INT; do
  rm -rf "$runs" "$SCRATCH/mark" && mkdir "$runs"
  CHAIN65_MARK=$SCRATCH/mark TMPDIR=$runs bash "$runner" "$SCRATCH/hangs" "$optable" \
    "$case_dir" > "$SCRATCH/signal.out" 2>&1 &
  pid=$!
  for _ in $(seq 300); do
    [ -e "$SCRATCH/mark" ] && break
    sleep 0.1
  done
  check "the hanging program started" test -e "$SCRATCH/mark"
  [ -e "$SCRATCH/mark" ] || kill -KILL -- -"$pid"
  kill -"$signal" -- -"$(cat "$SCRATCH/mark")"
  wait "$pid"
  status=$?
  check "SIG$signal ends the runner with a failure" test "$status" -ne 0 -a "$status" -ne 77
  check "SIG$signal leaves no folder" no_folder_left
done
set +m

[ $fail = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $fail

#!/usr/bin/env bash
# A keyboard break ends a run at once with exit status 255 and no message.
# First the run waits in the dialogue for an answer that never comes; then
# it waits for the rest of a source that never comes, with its object and
# listing files, which existed before, being written beside them: after the
# break those stay as they were and nothing is left beside them.
#   ctrl_c.sh CHAIN65 OPTABLE_DAT
set -u
bin=$(realpath "$1")
. "$(dirname "$0")/../scratch.sh"
work=$SCRATCH
holder=
trap 'kill "$holder" 2>/dev/null; scratch_remove' EXIT
cp "$2" "$work/optable.dat"
cd "$work"
ulimit -f 10240
passed=0
failed=0

# break_run READY CHECK STDIN [PARAMETER]: runs the program reading STDIN,
# breaks it once READY holds (or after 5 s), and runs CHECK with its status.
break_run() {
  local ready=$1 check=$2 input=$3 run status
  shift 3
  # With job control on, a background job keeps SIGINT as it is instead of
  # having it ignored, as a command typed at a terminal does.
  set -m
  "$bin" "$@" < "$input" > out.txt &
  run=$!
  set +m
  for _ in $(seq 50); do
    "$ready" && break
    sleep 0.1
  done
  kill -INT "$run"
  wait "$run"
  status=$?
  if "$check" "$status"; then
    passed=$((passed + 1))
  else
    echo "$check: status $status, output: $(od -c out.txt | head -3); files: $(ls)"
    failed=$((failed + 1))
  fi
}

mkfifo answers
# Keep the pipe open without writing, so the first answer is awaited forever.
sleep 30 > answers &
holder=$!
asked() { [ -s out.txt ]; }
in_dialogue() {
  [ "$1" = 255 ] && [ "$(cat out.txt)" = "Enter source file name:" ]
}
break_run asked in_dialogue answers
kill "$holder" 2>/dev/null

# The source: a first line, then nothing until the break.
mkfifo P.asm
{ printf ' NOP\r\n'; exec sleep 30; } > P.asm 2>/dev/null &
holder=$!
printf 'old object' > P.obj
printf 'old listing' > P.lst
in_source() {
  [ "$1" = 255 ] && [ "$(cat P.obj)" = "old object" ] && [ "$(cat P.lst)" = "old listing" ] &&
    [ "$(ls | tr '\n' ' ')" = "P.asm P.lst P.obj answers optable.dat out.txt " ]
}
writing() { compgen -G 'P.lst.*' >/dev/null; }
break_run writing in_source /dev/null P
kill "$holder" 2>/dev/null

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]

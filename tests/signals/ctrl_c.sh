#!/usr/bin/env bash
# A keyboard break ends a run at once with exit status 255 and no message.
# The run waits in the dialogue for an answer that never comes; then SIGINT.
#   ctrl_c.sh CHAIN65 OPTABLE_DAT
set -u
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$2" "$work/optable.dat"
cd "$work"
mkfifo answers
# Keep the pipe open without writing, so the first answer is awaited forever.
sleep 30 > answers &
holder=$!
# With job control on, a background job keeps SIGINT as it is instead of
# having it ignored, as a command typed at a terminal does.
set -m
"$bin" < answers > out.txt &
run=$!
for _ in $(seq 50); do
  [ -s out.txt ] && break
  sleep 0.1
done
kill -INT "$run"
wait "$run"
status=$?
kill "$holder" 2>/dev/null
if [ "$status" = 255 ] && [ "$(cat out.txt)" = "Enter source file name:" ]; then
  echo "1 passed, 0 failed"
  exit 0
fi
echo "status $status, output: $(od -c out.txt | head -3)"
echo "0 passed, 1 failed"
exit 1

#!/usr/bin/env bash
# A run in a directory mounted read-only ends when it creates the object file,
# with failure 150 and nothing written. The mount lives in a private mount
# namespace; where the machine allows none, the test is skipped (status 77).
#   readonly_mount.sh CHAIN65 OPTABLE_DAT
set -u
bin=$(realpath "$1")
. "$(dirname "$0")/../scratch.sh"
work=$SCRATCH
dir=$work/ro
mkdir "$dir"
cp "$2" "$dir/optable.dat"
printf '         NOP\r\n' > "$dir/PROG.asm"

# Bind the directory onto itself read-only, then run the rest of the command there.
read_only='mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" "$0" && cd "$0" && "$@"'
namespace=()
for candidate in "-m" "-r -m"; do
  read -r -a flags <<< "$candidate"
  if unshare "${flags[@]}" sh -c "$read_only" "$dir" sh -c '! touch probe' 2>>"$work/probe.err"; then
    namespace=("${flags[@]}")
    break
  fi
done
if [ ${#namespace[@]} = 0 ]; then
  # Such as in a chroot, whose root is no mount point to make private.
  echo "skipped: this machine allows no private mount namespace with a read-only bind mount" \
    "($(paste -s -d ";" "$work/probe.err"))"
  exit 77
fi

unshare "${namespace[@]}" sh -c "$read_only" "$dir" "$bin" PROG > "$work/stdout"
status=$?
fail=0
expected=$'Runtime error 150 at 0001:0157.\r\n'
if [ "$status" != 150 ]; then
  echo "exit status $status, expected 150"
  fail=1
fi
if ! cmp -s <(printf %s "$expected") "$work/stdout"; then
  echo "standard output: $(od -c "$work/stdout" | head -5)"
  fail=1
fi
leftover=$(cd "$dir" && ls | grep -v -x -e optable.dat -e PROG.asm)
if [ -n "$leftover" ]; then
  echo "files written: $leftover"
  fail=1
fi
if [ $fail = 0 ]; then
  echo "1 passed, 0 failed"
  exit 0
fi
echo "0 passed, 1 failed"
exit 1

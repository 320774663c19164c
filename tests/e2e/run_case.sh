#!/usr/bin/env bash
# Runs one end-to-end case against the built assembler and compares, byte for
# byte, standard output, the exit status and every file the run leaves behind.
#
#   run_case.sh CHAIN65 OPTABLE CASE_DIR [--update]
#
# A case folder holds:
#   files/            inputs, copied into an empty scratch directory
#   args              optional: the command-line parameters, on one line
#   stdin             optional: standard input (otherwise empty)
#   setup.sh          optional: run in the scratch directory before the assembler
#   runner            optional: a command prefix on one line, such as
#                     setpriv --reuid=65534 --regid=65534 --clear-groups
#                     (the scratch directory is then open to every user)
#   no-optable        optional: do not provide optable.dat
#   expected/stdout   standard output, exactly
#   expected/status   the exit status
#   expected/files/   every file that the run creates or changes, exactly
# After the run the scratch directory must hold exactly the inputs and the
# expected files. --update rewrites expected/ from the actual run.
set -u
bin=$(realpath "$1")
optable=$(realpath "$2")
case_dir=$(realpath "$3")
mode=${4:-check}

tmp=$(mktemp -d)
trap 'chmod -R u+rwx "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
work=$tmp/work
mkdir "$work" "$tmp/inputs"
if [ -d "$case_dir/files" ]; then
  cp -a "$case_dir/files/." "$work/"
fi
if [ ! -e "$case_dir/no-optable" ] && [ ! -e "$work/optable.dat" ]; then
  cp "$optable" "$work/optable.dat"
fi
cp -a "$work/." "$tmp/inputs/"

args=()
if [ -f "$case_dir/args" ]; then
  read -r -a args < "$case_dir/args"
fi
stdin=/dev/null
[ -f "$case_dir/stdin" ] && stdin=$case_dir/stdin

runner=()
if [ -f "$case_dir/runner" ]; then
  read -r -a runner < "$case_dir/runner"
  chmod 755 "$tmp"
  chmod -R a+rwX "$work"
fi
if [ -f "$case_dir/setup.sh" ]; then
  (cd "$work" && bash "$case_dir/setup.sh") || { echo "setup failed"; exit 1; }
fi

(cd "$work" && exec "${runner[@]}" "$bin" "${args[@]}" < "$stdin" > "$tmp/stdout")
status=$?
chmod -R u+rwx "$work" 2>/dev/null

# Files the run created or changed.
changed=()
while IFS= read -r -d '' f; do
  rel=${f#"$work"/}
  if [ ! -e "$tmp/inputs/$rel" ] || ! cmp -s "$f" "$tmp/inputs/$rel"; then
    changed+=("$rel")
  fi
done < <(find "$work" -type f -print0 | sort -z)

if [ "$mode" = "--update" ]; then
  rm -rf "$case_dir/expected"
  mkdir -p "$case_dir/expected"
  cp "$tmp/stdout" "$case_dir/expected/stdout"
  echo "$status" > "$case_dir/expected/status"
  for rel in "${changed[@]}"; do
    mkdir -p "$case_dir/expected/files/$(dirname "$rel")"
    cp "$work/$rel" "$case_dir/expected/files/$rel"
  done
  echo "updated $(basename "$case_dir")"
  exit 0
fi

fail=0
report() { echo "FAIL $(basename "$case_dir"): $*"; fail=1; }
if ! cmp -s "$tmp/stdout" "$case_dir/expected/stdout"; then
  report "standard output differs"
  diff <(od -c "$case_dir/expected/stdout") <(od -c "$tmp/stdout") | head -20
fi
expected_status=$(cat "$case_dir/expected/status")
[ "$status" = "$expected_status" ] || report "exit status $status, expected $expected_status"
expected_files=()
if [ -d "$case_dir/expected/files" ]; then
  while IFS= read -r -d '' f; do
    expected_files+=("${f#"$case_dir/expected/files/"}")
  done < <(find "$case_dir/expected/files" -type f -print0 | sort -z)
fi
for rel in "${expected_files[@]}"; do
  if [ ! -f "$work/$rel" ]; then
    report "$rel was not written"
  elif ! cmp -s "$work/$rel" "$case_dir/expected/files/$rel"; then
    report "$rel differs"
    diff <(od -c "$case_dir/expected/files/$rel") <(od -c "$work/$rel") | head -20
  fi
done
for rel in "${changed[@]}"; do
  found=0
  for e in "${expected_files[@]}"; do [ "$e" = "$rel" ] && found=1; done
  [ $found = 1 ] || report "$rel was created or changed unexpectedly"
done
[ $fail = 0 ] && echo "ok $(basename "$case_dir")"
exit $fail

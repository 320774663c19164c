#!/usr/bin/env bash
# Runs one end-to-end case against the built assembler and compares, byte for
# byte, standard output, standard error, the exit status and every file the
# run leaves behind.
#
#   run_case.sh CHAIN65 OPTABLE CASE_DIR [--update | --warnings]
#
# --warnings runs the case with -W in front of its parameters: standard
# output, the status and the files must be exactly those the case expects of
# the run without it; standard error is held to expected/stderr-W, or, when
# there is none, to what the run without -W expects.
#
# A case folder holds:
#   why               one line in plain words: the behaviour the case pins,
#                     for its reader (not an input; the runner ignores it, and
#                     tests/e2e/check_why.sh requires it of every case)
#   files/            inputs, copied into an empty scratch directory
#   args              optional: the command-line parameters, on one line
#   stdin             optional: standard input (otherwise empty); as a
#                     symbolic link, its target as it is, such as a directory
#   stdout            optional: a symbolic link to where standard output goes
#                     instead, such as /dev/full; expected/stdout is then empty
#   setup.sh          optional: run in the scratch directory before the assembler
#   runner            optional: a command prefix on one line, such as
#                     setpriv --reuid=65534 --regid=65534 --clear-groups
#                     (the scratch directory is then open to every user)
#   no-optable        optional: do not provide optable.dat, and run a copy of
#                     the program from a directory that has none either
#   program-tree      optional: do not provide optable.dat, and run a copy of
#                     the program from the tree named on its one line:
#                     "install" (PREFIX/bin/chain65 and
#                     PREFIX/share/chain65/optable.dat) or "build" (the
#                     program with optable.dat beside it)
#   generate.sh       optional: writes further inputs into the scratch
#                     directory (large regular sources are made, not stored);
#                     it may call `repeat COUNT LINE` and
#                     `numbered FIRST COUNT LINE` (LINE with every # replaced
#                     by N, for COUNT numbers N from FIRST on), each writing
#                     LF-ended lines
#   base              optional: the name of another case; this case is that
#                     one run again, with its files, generate.sh, args, stdin,
#                     stdout, setup.sh, runner and no-optable, where it has
#                     none of its own
#   prepend           optional: lines "FILE TEXT": TEXT (everything after the
#                     first blank, blanks included) and a LF are put in front
#                     of the input FILE, for example " PRNTOFF" to send the
#                     listing to the console
#   posix-only        optional: the set-up cannot be made on Windows (the file
#                     says why); the Windows suite skips the case
#   expected/stdout   standard output, exactly
#   expected/stderr   optional: standard error, exactly (otherwise empty)
#   expected/stderr-W optional: standard error of the --warnings run
#   expected/status   the exit status
#   expected/files/   every file that the run creates or changes, exactly
# After the run the scratch directory must hold exactly the inputs and the
# expected files. --update rewrites expected/ from the actual runs, with and
# without -W.
#
# The case runs in a scratch folder that is removed however the runner ends,
# with every file it writes held to a size and the runner to a time
# (scratch.sh). A case whose set-up this machine cannot make (no /proc, a
# device its stdin or stdout links to, the runner's program, root for a
# runner that switches users) is skipped with exit status 77.
set -u
. "$(dirname "$0")/../scratch.sh"
bin=$(realpath "$1")
optable=$(realpath "$2")
case_dir=$(realpath "$3")
mode=${4:-check}

# The file of the case, or of its base case when it has none of its own.
part() {
  if [ -e "$case_dir/$1" ] || [ -z "$base_dir" ]; then
    echo "$case_dir/$1"
  else
    echo "$base_dir/$1"
  fi
}
base_dir=
if [ -f "$case_dir/base" ]; then
  base_dir=$(realpath "$case_dir/../$(cat "$case_dir/base")")
fi

repeat() {
  local i
  for ((i = 0; i < $1; i++)); do printf '%s\n' "$2"; done
}
numbered() {
  local i
  for ((i = $1; i < $1 + $2; i++)); do printf '%s\n' "${3//#/$i}"; done
}

skip() {
  echo "skipped: $*"
  exit 77
}
# The runner closes inherited descriptors through /proc, and cases link to
# it; standard input and output may be links to devices.
[ -d /proc/self/fd ] || skip "no /proc (mount -t proc proc /proc)"
for link in stdin stdout; do
  if [ -L "$(part $link)" ] && [ ! -e "$(part $link)" ]; then
    skip "$link links to $(readlink "$(part $link)"), which this machine lacks"
  fi
done
if [ -f "$(part runner)" ]; then
  read -r -a runner < "$(part runner)"
  command -v "${runner[0]}" >/dev/null 2>&1 ||
    skip "${runner[0]} not found (apt-get install util-linux)"
  if [ "${runner[0]}" = setpriv ] && [ "$(id -u)" != 0 ]; then
    skip "the runner switches users, which needs root"
  fi
fi

tmp=$SCRATCH
work=$tmp/work
mkdir "$work" "$tmp/inputs"
if [ -d "$(part files)" ]; then
  cp -a "$(part files)/." "$work/"
fi
if [ -f "$(part generate.sh)" ]; then
  (cd "$work" && . "$(part generate.sh)") || { echo "generate.sh failed"; exit 1; }
fi
if [ -f "$case_dir/prepend" ]; then
  while IFS= read -r line; do
    file=${line%% *}
    { printf '%s\n' "${line#* }"; cat "$work/$file"; } > "$tmp/prepended"
    mv "$tmp/prepended" "$work/$file"
  done < "$case_dir/prepend"
fi
tree=
[ -f "$(part program-tree)" ] && read -r tree < "$(part program-tree)"
if [ ! -e "$(part no-optable)" ] && [ -z "$tree" ] && [ ! -e "$work/optable.dat" ]; then
  cp "$optable" "$work/optable.dat"
fi
cp -a "$work/." "$tmp/inputs/"

# The program looks for an installed optable.dat relative to its own file:
# a copy of it stands where the case wants one, or none.
program=$bin
if [ -e "$(part no-optable)" ] || [ -n "$tree" ]; then
  case $tree in
    install) mkdir -p "$tmp/tree/bin" "$tmp/tree/share/chain65"
             cp "$optable" "$tmp/tree/share/chain65/optable.dat"
             program=$tmp/tree/bin/chain65 ;;
    build) mkdir -p "$tmp/tree"
           cp "$optable" "$tmp/tree/optable.dat"
           program=$tmp/tree/chain65 ;;
    "") mkdir -p "$tmp/tree/bin"
        program=$tmp/tree/bin/chain65 ;;
    *) echo "unknown program tree '$tree'"; exit 1 ;;
  esac
  cp "$bin" "$program"
  # A Windows program runs through a script of its name without ".exe".
  [ -f "$bin.exe" ] && cp "$bin.exe" "$program.exe"
fi

args=()
if [ -f "$(part args)" ]; then
  read -r -a args < "$(part args)"
fi
stdin=/dev/null
if [ -f "$(part stdin)" ] || [ -L "$(part stdin)" ]; then
  stdin=$(part stdin)
fi
stdout=$tmp/stdout
: > "$tmp/stdout"
[ -L "$(part stdout)" ] && stdout=$(part stdout)

runner=()
if [ -f "$(part runner)" ]; then
  read -r -a runner < "$(part runner)"
  chmod 755 "$tmp"
  chmod -R a+rwX "$work"
fi
if [ -f "$(part setup.sh)" ]; then
  (cd "$work" && bash "$(part setup.sh)") || { echo "setup failed"; exit 1; }
fi

# The run starts with the three standard descriptors only, as from a shell:
# whatever the test driver leaves open would take the low descriptor numbers.
close_inherited_descriptors() {
  local fd
  for fd in /proc/$BASHPID/fd/*; do
    fd=${fd##*/}
    if [ "$fd" -gt 2 ]; then eval "exec $fd>&-"; fi
  done
}
# Runs the case in the scratch directory, with the given parameters in front
# of its own ones, into $stdout, $tmp/stderr and $status.
run() {
  (cd "$work" && close_inherited_descriptors &&
     exec "${runner[@]}" "$program" "$@" "${args[@]}" < "$stdin" > "$stdout" 2> "$tmp/stderr")
  status=$?
  chmod -R u+rwx "$work" 2>/dev/null
}
if [ "$mode" = --warnings ]; then run -W; else run; fi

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
  [ -s "$tmp/stderr" ] && cp "$tmp/stderr" "$case_dir/expected/stderr"
  echo "$status" > "$case_dir/expected/status"
  for rel in "${changed[@]}"; do
    mkdir -p "$case_dir/expected/files/$(dirname -- "$rel")"
    cp "$work/$rel" "$case_dir/expected/files/$rel"
  done
  # Standard error with -W, where it differs; the rest the check compares.
  rm -rf "$work" && mkdir "$work" && cp -a "$tmp/inputs/." "$work/"
  [ ${#runner[@]} -gt 0 ] && chmod -R a+rwX "$work"
  if [ -f "$(part setup.sh)" ]; then
    (cd "$work" && bash "$(part setup.sh)") || { echo "setup failed"; exit 1; }
  fi
  run -W
  cmp -s "$tmp/stderr" "$case_dir/expected/stderr" 2>/dev/null ||
    { [ ! -s "$tmp/stderr" ] && [ ! -f "$case_dir/expected/stderr" ]; } ||
    cp "$tmp/stderr" "$case_dir/expected/stderr-W"
  echo "updated $(basename "$case_dir")"
  exit 0
fi

fail=0
# The first MiB of a file in od's form: a runaway output is not read whole.
od_head() { head -c 1048576 "$1" | od -c; }
report() { echo "FAIL $(basename "$case_dir"): $*"; fail=1; }
if ! cmp -s "$tmp/stdout" "$case_dir/expected/stdout"; then
  report "standard output differs"
  diff <(od_head "$case_dir/expected/stdout") <(od_head "$tmp/stdout") | head -20
fi
expected_stderr=/dev/null
[ -f "$case_dir/expected/stderr" ] && expected_stderr=$case_dir/expected/stderr
[ "$mode" = --warnings ] && [ -f "$case_dir/expected/stderr-W" ] &&
  expected_stderr=$case_dir/expected/stderr-W
if ! cmp -s "$tmp/stderr" "$expected_stderr"; then
  report "standard error differs"
  diff "$expected_stderr" <(head -c 65536 "$tmp/stderr") | head -20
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
    diff <(od_head "$case_dir/expected/files/$rel") <(od_head "$work/$rel") | head -20
  fi
done
for rel in "${changed[@]}"; do
  found=0
  for e in "${expected_files[@]}"; do [ "$e" = "$rel" ] && found=1; done
  [ $found = 1 ] || report "$rel was created or changed unexpectedly"
done
[ $fail = 0 ] && echo "ok $(basename "$case_dir")${mode#check}"
exit $fail

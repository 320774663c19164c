#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a scratch directory, makes
# their seed corpora and runs each for a bounded time.
#
#   fuzz/run.sh [SECONDS]        SECONDS per target, default 60
#
# Environment:
#   CHAIN65_FUZZ_BUILD    build directory to use (and keep); default: a new
#                         scratch directory, removed at the end
#   CHAIN65_FUZZ_WORK     directory for corpora, logs and crash artifacts;
#                         default: a new scratch directory, kept only when a
#                         target failed
#   CHAIN65_FUZZ_SANITIZE_EXCLUDE  sanitizer checks to leave out (passed to
#                         -fno-sanitize=), to explore past a known finding
#
# Exits non-zero when a target crashes, leaks, times out (10 s per input),
# runs out of memory (2048 MB) or breaks one of its checked properties.
# Packages (Debian): see fuzz/packages.txt.
set -uo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)

build=${CHAIN65_FUZZ_BUILD:-}
own_build=0
if [ -z "$build" ]; then
  build=$(mktemp -d "${TMPDIR:-/tmp}/chain65-fuzz-build.XXXXXX")
  own_build=1
fi
work=${CHAIN65_FUZZ_WORK:-}
own_work=0
if [ -z "$work" ]; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/chain65-fuzz-work.XXXXXX")
  own_work=1
fi
# The runs' scratch directories (one per fuzzing process), on tmpfs if possible.
scratch=$(mktemp -d /dev/shm/chain65-fuzz-run.XXXXXX 2>/dev/null ||
          mktemp -d "${TMPDIR:-/tmp}/chain65-fuzz-run.XXXXXX")
export CHAIN65_FUZZ_SCRATCH=$scratch
cleanup() {
  rm -rf "$scratch"
  [ $own_build = 1 ] && rm -rf "$build"
  if [ $own_work = 1 ] && [ "${failed:-1}" = 0 ]; then rm -rf "$work"; fi
}
trap cleanup EXIT
mkdir -p "$work"

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCHAIN65_FUZZ=ON -DCHAIN65_TESTS=OFF \
  "-DCHAIN65_FUZZ_SANITIZE_EXCLUDE=${CHAIN65_FUZZ_SANITIZE_EXCLUDE:-}" > "$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; echo "fuzz: configure failed"; failed=1; exit 1; }
cmake --build "$build" --target fuzz_source fuzz_optable fuzz_cpu fuzz_lsp fuzz_disasm -j "$(nproc)" > "$work/build.log" 2>&1 ||
  { tail -50 "$work/build.log"; echo "fuzz: build failed"; failed=1; exit 1; }

mkdir -p "$work/seeds" "$work/corpus/source" "$work/corpus/optable" "$work/corpus/cpu" "$work/corpus/lsp" \
  "$work/seeds/cpu" "$work/corpus/disasm" "$work/seeds/disasm" "$work/artifacts"
bash "$here/make_corpus.sh" "$work/seeds/source" "$work/seeds/optable" ||
  { echo "fuzz: corpus failed"; failed=1; exit 1; }

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=0
declare -A executions
# run_target NAME CORPUS SEEDS MAX_LEN [EXTRA...]
run_target() {
  local name=$1 corpus=$2 seeds=$3 max_len=$4
  shift 4
  echo "fuzz: $name for $seconds s"
  "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -detect_leaks=1 -print_final_stats=1 -max_len="$max_len" \
    -artifact_prefix="$work/artifacts/$name-" "$@" "$corpus" "$seeds" > "$work/$name.log" 2>&1
  local rc=$?
  local n
  n=$(grep -a -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | tail -1 | grep -o '[0-9]*$')
  executions[$name]=${n:-0}
  if [ $rc != 0 ] || ls "$work/artifacts/$name-"* > /dev/null 2>&1; then
    failed=1
    echo "fuzz: $name FAILED (exit status $rc); the end of its log:"
    grep -a -v '^#[0-9]' "$work/$name.log" | tail -60
    for a in "$work/artifacts/$name-"*; do
      [ -f "$a" ] || continue
      echo "fuzz: artifact $a:"
      od -A d -c "$a" | head -20
    done
  fi
}
run_target fuzz_source "$work/corpus/source" "$work/seeds/source" 8192 -dict="$here/source.dict"
run_target fuzz_optable "$work/corpus/optable" "$work/seeds/optable" 4096
# The core's inputs need no seeds: any bytes are a program.
run_target fuzz_cpu "$work/corpus/cpu" "$work/seeds/cpu" 4096
# Nor do the disassembler's: any bytes are an image.
run_target fuzz_disasm "$work/corpus/disasm" "$work/seeds/disasm" 8192
run_target fuzz_lsp "$work/corpus/lsp" "$here/seeds/lsp" 16384 -dict="$here/lsp.dict"

echo "fuzz: executions: fuzz_source ${executions[fuzz_source]}, fuzz_optable ${executions[fuzz_optable]}," \
  "fuzz_cpu ${executions[fuzz_cpu]}, fuzz_lsp ${executions[fuzz_lsp]}, fuzz_disasm ${executions[fuzz_disasm]}"
if [ $failed != 0 ]; then
  echo "fuzz: FAILED; logs and artifacts in $work"
  exit 1
fi
echo "fuzz: no findings"

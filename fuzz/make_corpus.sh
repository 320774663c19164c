#!/usr/bin/env bash
# Builds the seed corpora of the two fuzz targets from the end-to-end cases
# (tests/e2e/cases/*/files), the examples and the hand-made seeds of
# fuzz/seeds, so that new cases join the corpus without copying files here.
#
#   make_corpus.sh SOURCE_CORPUS_DIR OPTABLE_CORPUS_DIR
#
# fuzz_source input: a flag byte, PROG.asm, the separator NUL "B.ASM" NUL,
# then B.ASM (see fuzz_source.cpp). Per case: the main source with the first
# other file as B.ASM; if the main source appends, the same with its first
# APPEND aimed at B.ASM and the named file as B.ASM; and two dialogue
# variants. Hand-made seeds (fuzz/seeds/source/*.txt) split PROG.asm and
# B.ASM at a line "=== B.ASM ===".
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
src_out=$1
opt_out=$2
mkdir -p "$src_out" "$opt_out"

n=0
# seed FLAG PROG_FILE [B_FILE]
seed() {
  local flag=$1 prog=$2 b=${3:-}
  n=$((n + 1))
  local out
  out=$(printf '%s/seed%04d' "$src_out" "$n")
  {
    printf "\\x$flag"
    cat "$prog"
    printf '\0B.ASM\0'
    if [ -n "$b" ]; then cat "$b"; fi
  } > "$out"
}

# The file of DIR whose name equals NAME ignoring case (as the assembler finds it).
find_ci() {
  local dir=$1 name=$2 f
  for f in "$dir"/*; do
    [ -f "$f" ] || continue
    if [ "$(basename "$f" | tr a-z A-Z)" = "$(printf '%s' "$name" | tr a-z A-Z)" ]; then
      printf '%s\n' "$f"
      return 0
    fi
  done
  return 1
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# case_seeds DIR MAIN_NAME: MAIN_NAME may be empty (then the first *.asm).
case_seeds() {
  local dir=$1 base=$2 main="" f
  if [ -n "$base" ]; then main=$(find_ci "$dir" "$base.asm" || true); fi
  if [ -z "$main" ]; then
    for f in "$dir"/*.asm "$dir"/*.ASM; do
      if [ -f "$f" ]; then main=$f; break; fi
    done
  fi
  [ -n "$main" ] || return 0
  local others=()
  for f in "$dir"/*; do
    [ -f "$f" ] && [ "$f" != "$main" ] && [ "${f##*/}" != optable.dat ] && others+=("$f")
  done
  local first_other=${others[0]:-}
  seed 00 "$main" "$first_other"
  seed a0 "$main" "$first_other"   # dialogue: files named, switches Y Y Y
  seed f5 "$main" "$first_other"   # dialogue: source, object, listing on the console
  # The first APPEND aimed at B.ASM, with the file it named as B.ASM.
  local target
  target=$(grep -i -m1 -o -E '[ ]APPEND +[^ ;]+' "$main" | sed -E 's/.*[Aa][Pp][Pp][Ee][Nn][Dd] +//' | tr -d '\r' || true)
  if [ -n "$target" ]; then
    local named
    named=$(find_ci "$dir" "$target" || true)
    sed -E '0,/[ ][Aa][Pp][Pp][Ee][Nn][Dd] +[^ ;]+/s//\ APPEND B.ASM/' "$main" > "$tmp/main"
    seed 00 "$tmp/main" "$named"
  fi
  if [ -f "$dir/optable.dat" ]; then
    cp "$dir/optable.dat" "$opt_out/case-$(basename "$(dirname "$dir")")"
  fi
}

for c in "$root"/tests/e2e/cases/*/; do
  [ -d "$c/files" ] || continue
  base=""
  if [ -f "$c/args" ]; then read -r base _ < "$c/args" || true; fi
  case_seeds "${c%/}/files" "$base"
done
for e in "$root"/examples/*/; do
  case_seeds "${e%/}" ""
done

for s in "$here"/seeds/source/*.txt; do
  [ -f "$s" ] || continue
  awk -v a="$tmp/a" -v b="$tmp/b" 'BEGIN { out = a; printf "" > a; printf "" > b }
       /^=== B\.ASM ===\r?$/ { out = b; next }
       { print > out }' ORS='\n' "$s"
  seed 00 "$tmp/a" "$tmp/b"
  seed a0 "$tmp/a" "$tmp/b"
done

# optable.dat seeds: the shipped table and variants of its layout.
shipped=$root/data/optable.dat
cp "$shipped" "$opt_out/shipped"
tr -d '\r' < "$shipped" > "$opt_out/lf-only"
head -n 20 "$shipped" > "$opt_out/short"
tr 'A-Z' 'a-z' < "$shipped" > "$opt_out/lower"
awk 'function hex(t,   i, v) { v = 0; t = toupper(t)
         for (i = 1; i <= length(t); i++) v = v * 16 + index("0123456789ABCDEF", substr(t, i, 1)) - 1
         return v }
     { sub(/\r$/, ""); m = substr($0, 1, 3); c = substr($0, 5, 3)
       if (c ~ /^\$/) c = hex(substr(c, 2))
       printf "%s %s ; decimal\r\n", m, c }' "$shipped" > "$opt_out/decimal"
{ printf 'LDA $FF\r\nLDA 169 x\r\n'; cat "$shipped"; } > "$opt_out/shadowed"
for s in "$here"/seeds/optable/*; do
  [ -f "$s" ] && cp "$s" "$opt_out/hand-$(basename "$s")"
done
echo "fuzz_source seeds: $(ls "$src_out" | wc -l), fuzz_optable seeds: $(ls "$opt_out" | wc -l)"

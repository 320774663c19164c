#!/usr/bin/env bash
# Checks that includes run one way down the layers of src/: a file may include
# headers of its own folder and of the folders below it, never of one above.
# Each program has its own stack of layers, top first; the stacks share the
# layers at their bottom. A file may include a folder only when one stack
# holds both its own folder and that one at or below it.
#   check.sh SRC_DIR
# Prints every include that runs upwards, the count, and fails when there is one.
set -u
src=$1
stacks=(
  "run source directives encoding fixups symbols output diagnostics state host isa base" # chain65
  "sim host disasm cpu isa base"                                                         # chain65-sim
  "lsp service run source directives encoding fixups symbols output diagnostics state host isa base" # chain65-lsp
)
# Rank of layer $1 in stack $2 (0 at the top), or -1 when the stack lacks it.
rank_in() {
  local layers i
  read -r -a layers <<<"$2"
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}
# 0 when some stack holds folder $1 and folder $2 at or below it; 1 when
# some stack holds both but $2 above $1; 2 when none holds both.
order_of() {
  local stack from to verdict=2
  for stack in "${stacks[@]}"; do
    from=$(rank_in "$1" "$stack")
    to=$(rank_in "$2" "$stack")
    [ "$from" -lt 0 ] || [ "$to" -lt 0 ] && continue
    [ "$to" -ge "$from" ] && { echo 0; return; }
    verdict=1
  done
  echo "$verdict"
}
known() {
  local stack
  for stack in "${stacks[@]}"; do
    [ "$(rank_in "$1" "$stack")" -ge 0 ] && return 0
  done
  return 1
}
up=0
unknown=0
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  folder=${rel%%/*}
  [ "$folder" = "$rel" ] && continue # src/main.cpp stands above every layer
  if ! known "$folder"; then
    echo "$rel: folder '$folder' is not a known layer"
    unknown=$((unknown + 1))
    continue
  fi
  while IFS= read -r target; do
    if ! known "${target%%/*}"; then
      echo "$rel: includes \"$target\" outside every layer"
      unknown=$((unknown + 1))
      continue
    fi
    case $(order_of "$folder" "${target%%/*}") in
    1)
      echo "$rel: includes \"$target\", a higher layer"
      up=$((up + 1))
      ;;
    2)
      echo "$rel: includes \"$target\", a layer of another program"
      up=$((up + 1))
      ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
echo "$up include(s) run upwards; $unknown outside the layers"
[ "$up" = 0 ] && [ "$unknown" = 0 ]

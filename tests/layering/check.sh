#!/usr/bin/env bash
# Checks that includes run one way down the layers of src/: a file may include
# headers of its own folder and of the folders below it, never of one above.
#   check.sh SRC_DIR
# Prints every include that runs upwards, the count, and fails when there is one.
set -u
src=$1
layers=(run source directives encoding fixups symbols output diagnostics state host base)
rank_of() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}
up=0
unknown=0
while IFS= read -r -d '' file; do
  rel=${file#"$src"/}
  folder=${rel%%/*}
  [ "$folder" = "$rel" ] && continue # src/main.cpp stands above every layer
  from=$(rank_of "$folder")
  if [ "$from" -lt 0 ]; then
    echo "$rel: folder '$folder' is not a known layer"
    unknown=$((unknown + 1))
    continue
  fi
  while IFS= read -r target; do
    to=$(rank_of "${target%%/*}")
    if [ "$to" -lt 0 ]; then
      echo "$rel: includes \"$target\" outside every layer"
      unknown=$((unknown + 1))
    elif [ "$to" -lt "$from" ]; then
      echo "$rel: includes \"$target\", a higher layer"
      up=$((up + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
echo "$up include(s) run upwards; $unknown outside the layers"
[ "$up" = 0 ] && [ "$unknown" = 0 ]

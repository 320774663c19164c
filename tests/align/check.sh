#!/usr/bin/env bash
# Align fields changes no object: every source of the shipped examples and of
# the end-to-end cases assembles, as the main file of its folder, to the same
# exit status and the same object bytes before and after every file of the
# folder is re-spaced (align_files), and at least some lines did change.
#   check.sh CHAIN65 ALIGN_FILES OPTABLE EXAMPLES_DIR CASES_DIR
set -u
chain65=$(realpath "$1")
align=$(realpath "$2")
optable=$(realpath "$3")
examples=$4
cases=$5
. "$(dirname "$0")/../scratch.sh"
scratch=$SCRATCH

# Assembles FILE in DIR through the dialogue (any name, no listing): prints
# the exit status and the object's checksum.
assemble() {
  local dir=$1 file=$2 status
  rm -f "$dir/ZZALIGN.OBJ"
  (cd "$dir" && printf '%s\r\nZZALIGN.OBJ\r\nZZALIGN.LST\r\nY\r\nN\r\nN\r\n' "$file" |
    timeout 20 "$chain65" >/dev/null 2>&1)
  status=$?
  echo "$status $( [ -f "$dir/ZZALIGN.OBJ" ] && cksum <"$dir/ZZALIGN.OBJ")"
}

sources=0 failed=0 changed=0
for folder in "$examples"/*/ "$cases"/*/files/; do
  [ -d "$folder" ] || continue
  rm -rf "$scratch/before" "$scratch/after"
  mkdir "$scratch/before" "$scratch/after"
  find "$folder" -maxdepth 1 -type f ! -name optable.dat -exec cp {} "$scratch/before/" \;
  cp "$scratch/before/." -r "$scratch/after/"
  files=()
  for f in "$scratch/after"/*; do [ -f "$f" ] && files+=("$f"); done
  [ ${#files[@]} -gt 0 ] || continue
  "$align" "${files[@]}" || exit 1
  cp "$optable" "$scratch/before/optable.dat"
  cp "$optable" "$scratch/after/optable.dat"
  for f in "${files[@]}"; do
    name=$(basename "$f")
    cmp -s "$f" "$scratch/before/$name" || changed=$((changed + 1))
    [ ${#name} -le 12 ] || continue # the dialogue takes 12 characters
    sources=$((sources + 1))
    a=$(assemble "$scratch/before" "$name")
    b=$(assemble "$scratch/after" "$name")
    if [ "$a" != "$b" ]; then
      echo "FAIL ${folder}$name: before '$a', after '$b'"
      diff "$scratch/before/$name" "$f" | head -20
      failed=$((failed + 1))
    fi
  done
done
echo "$sources sources assembled before and after; $changed files re-spaced; $failed differ"
[ "$failed" = 0 ] && [ "$changed" -gt 0 ] && [ "$sources" -gt 100 ]

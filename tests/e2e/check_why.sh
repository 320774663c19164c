#!/usr/bin/env bash
# Every case folder under the given directories says in its file `why`, in
# one non-empty line ending in a line end, what behaviour it pins.
#
#   check_why.sh CASES_DIR...
set -u
fail=0
for cases in "$@"; do
  for case_dir in "$cases"/*/; do
    case_dir=${case_dir%/}
    why=$case_dir/why
    if [ ! -f "$why" ]; then
      echo "FAIL ${case_dir#"$cases"/}: no why file"
      fail=1
    elif [ "$(wc -l < "$why")" -ne 1 ] || [ "$(tail -c 1 "$why" | od -An -c | tr -d ' ')" != '\n' ] ||
         ! grep -q '[^[:space:]]' "$why"; then
      echo "FAIL ${case_dir#"$cases"/}: why is not one line of text"
      fail=1
    fi
  done
done
[ $fail = 0 ] && echo "ok: every case says why"
exit $fail

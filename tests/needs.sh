#!/usr/bin/env bash
# Runs a test when the programs it needs are there; otherwise names the one
# missing and the Debian package that has it, and exits 77, which ctest
# reports as a skipped test.
#
#   needs.sh PROGRAM:PACKAGE[,PROGRAM:PACKAGE...] COMMAND...
#
# A program is looked for as a file on the PATH (or at its path, when it has
# a slash): `command -v time` would find the shell's own keyword, not GNU time.
set -u
IFS=, read -r -a needs <<< "$1"
shift
for need in "${needs[@]}"; do
  program=${need%%:*}
  if [[ $program == */* ]]; then
    [ -x "$program" ] && continue
  else
    type -P "$program" >/dev/null && continue
  fi
  echo "skipped: $program not found (apt-get install ${need#*:})"
  exit 77
done
exec "$@"

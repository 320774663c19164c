#!/usr/bin/env bash
# Runs a test when the programs it needs are there; otherwise names the one
# missing and the Debian package that has it, and exits 77, which ctest
# reports as a skipped test.
#
#   needs.sh PROGRAM:PACKAGE[,PROGRAM:PACKAGE...] COMMAND...
set -u
IFS=, read -r -a needs <<< "$1"
shift
for need in "${needs[@]}"; do
  program=${need%%:*}
  if ! command -v "$program" >/dev/null 2>&1; then
    echo "skipped: $program not found (apt-get install ${need#*:})"
    exit 77
  fi
done
exec "$@"

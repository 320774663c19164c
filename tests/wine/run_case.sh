#!/usr/bin/env bash
# Runs one end-to-end case against chain65.exe under Wine, as e2e/run_case.sh
# does, unless the case folder (or that of its base case) holds a posix-only
# file: its set-up cannot be made on Windows. Such a case prints the file's
# reason and exits with 77, which ctest counts as skipped.
#   run_case.sh CHAIN65_WINE OPTABLE CASE_DIR
set -u
marker=$3/posix-only
if [ ! -f "$marker" ] && [ -f "$3/base" ]; then
  marker=$3/../$(cat "$3/base")/posix-only
fi
if [ -f "$marker" ]; then
  echo "skipped on Windows: $(cat "$marker")"
  exit 77
fi
exec bash "$(dirname "$0")/../e2e/run_case.sh" "$@"

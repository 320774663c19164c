# Sourced, near its top, by every test script that runs a program in scratch
# folders, so that a faulty build can neither fill the disk nor leave a
# folder behind:
#
#   . "$(dirname "$0")/../scratch.sh"
#
# - Every file that the script and the programs it starts write is held to
#   CHAIN65_FILE_LIMIT_KB, 64 MiB unless the environment sets it (the
#   largest real output, the listing of a source of 200,000 lines, is about
#   11 MB); a lower limit already set stays.
#   A program past it gets SIGXFSZ or a failed write, and its case fails.
# - With CHAIN65_TIME_LIMIT=SECONDS in the environment (the tests' CMake
#   files set it a little below the test's TIMEOUT), the script runs again
#   under `timeout`, which sends SIGTERM to it and to everything it started
#   once SECONDS have passed: ctest's own timeout kills with SIGKILL, which
#   no trap sees.
# - $SCRATCH is a new folder under ${TMPDIR:-/tmp}, removed however the
#   script ends: at its end, through an error, or by SIGTERM, SIGINT or
#   SIGHUP (a signal that comes while a program runs in the foreground takes
#   effect when that program ends, at the latest at the time limit).

if [ -n "${CHAIN65_TIME_LIMIT:-}" ]; then
  chain65_seconds=$CHAIN65_TIME_LIMIT
  unset CHAIN65_TIME_LIMIT
  exec timeout --kill-after=10 "$chain65_seconds" bash "$0" "$@"
fi

CHAIN65_FILE_LIMIT_KB=${CHAIN65_FILE_LIMIT_KB:-$((64 * 1024))}
chain65_limit=$(ulimit -f)
if [ "$chain65_limit" = unlimited ] || [ "$chain65_limit" -gt "$CHAIN65_FILE_LIMIT_KB" ]; then
  ulimit -f "$CHAIN65_FILE_LIMIT_KB"
fi

SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/chain65-$(basename "$(dirname "$0")")-$(basename "$0" .sh).XXXXXX") || exit 1
# Removes $SCRATCH, whose cases may leave folders that even their owner may
# not enter or change. A script with more to do on exit sets its own EXIT
# trap, which ends in scratch_remove.
scratch_remove() {
  chmod -R u+rwx "$SCRATCH" 2>/dev/null
  rm -rf "$SCRATCH"
}
trap scratch_remove EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

#!/usr/bin/env bash
# Runs the scripted client (client.mjs) within the bounds of the tests that
# run a program: its workspace folder goes under $SCRATCH, removed however
# the test ends.
#   client.sh CHAIN65_LSP OPTABLE
set -u
. "$(dirname "$0")/../scratch.sh"
TMPDIR=$SCRATCH node "$(dirname "$0")/client.mjs" "$@"

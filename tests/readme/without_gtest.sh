#!/usr/bin/env bash
# The README's first command needs no test package: without GoogleTest the
# tree configures, says that the tests are not configured, and still builds
# the program's target.
#
#   without_gtest.sh SOURCE_DIR
set -u
src=$(realpath "$1")
. "$(dirname "$0")/../scratch.sh"
tmp=$SCRATCH
if ! cmake -S "$src" -B "$tmp" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$tmp/configure.log" 2>&1; then
  cat "$tmp/configure.log"
  echo "FAIL the tree does not configure without GoogleTest"
  exit 1
fi
if ! grep -q "GoogleTest not found: the tests are not configured" "$tmp/configure.log"; then
  cat "$tmp/configure.log"
  echo "FAIL configure does not say that the tests are not configured"
  exit 1
fi
if grep -q "add_test\|unit_tests" "$tmp/CTestTestfile.cmake" 2>/dev/null; then
  echo "FAIL tests were configured"
  exit 1
fi
cmake --build "$tmp" --target help >"$tmp/targets.txt" 2>&1
if ! grep -q "chain65$" "$tmp/targets.txt"; then
  echo "FAIL no chain65 target"
  exit 1
fi
echo "ok configures without GoogleTest, with the program's target"

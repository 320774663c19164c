#!/bin/bash
# Checks chain65-sim's manual page: it renders without a single warning, and
# it documents every option that --help lists and every exit status.
#
#   tests/man/check_sim.sh PAGE CHAIN65_SIM
#
# Needs groff. The last line reads "N passed, M failed".
set -u
page=$1
sim=$2
passed=0
failed=0
pass() { passed=$((passed + 1)); echo "PASS $1"; }
fail() { failed=$((failed + 1)); echo "FAIL $1${2:+: $2}"; }

warnings=$(LC_ALL=C.UTF-8 groff -wall -man -Tutf8 "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] && pass "renders without warnings" || fail "renders without warnings" "$warnings"
text=$(LC_ALL=C.UTF-8 groff -man -Tutf8 "$page" 2>/dev/null | sed 's/.\x08//g')
for option in $("$sim" --help | grep -E '^ +-' | grep -o -E -- '(^| )--?[a-zA-Z][-a-zA-Z]*' | sort -u); do
  case $option in --|-W) continue ;; esac
  grep -q -- "$option" <<<"$text" && pass "documents $option" || fail "documents $option"
done
for status in 0 64 126 127; do
  grep -q -E "^ +$status( |$)|status $status|status: $status" <<<"$text" &&
    pass "documents exit status $status" || fail "documents exit status $status"
done
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]

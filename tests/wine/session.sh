#!/usr/bin/env bash
# Keeps one Wine session open for a whole test run, so that each run of a
# Windows program takes a few milliseconds instead of half a second.
#
#   session.sh start WINE_ROOT WINESERVER CASES_DIR
#   session.sh stop WINE_ROOT WINESERVER CASES_DIR
#
# start makes the Wine prefix of the calling user under WINE_ROOT (once; that
# takes a few seconds) and starts its server to stay; the same for each user
# that an end-to-end case's runner file switches to. stop ends the servers.
set -u
action=$1 root=$2 wineserver=$3 cases=$4
# Wine takes only an absolute prefix.
mkdir -p "$root" && root=$(cd "$root" && pwd)

# The command prefixes to run as: the calling user, then each distinct runner.
runners=("")
if [ "$(id -u)" = 0 ]; then
  while IFS= read -r line; do
    [ -n "$line" ] && runners+=("$line")
  done < <(cat "$cases"/*/runner 2>/dev/null | sort -u)
fi

status=0
for runner in "${runners[@]}"; do
  read -r -a as <<< "$runner"
  uid=$("${as[@]}" id -u) || { echo "cannot run as: $runner"; status=1; continue; }
  prefix=$root/prefix-$uid
  server() { "${as[@]}" env WINEPREFIX="$prefix" "$wineserver" "$@" < /dev/null; }
  if [ "$action" = start ]; then
    if [ ! -d "$prefix" ]; then
      mkdir -p "$prefix"
      chown "$uid:$("${as[@]}" id -g)" "$prefix"
    fi
    # A server that stays two minutes after its last program, should stop
    # never come. It and the services Wine starts live on: none may hold
    # the test's output open, or ctest waits for them. A server left from
    # before (one that would go after its last program) is ended first, or
    # the persistent one could not start.
    log=$root/session-$uid.log
    server -k > "$log" 2>&1
    server -w >> "$log" 2>&1
    if ! server -p120 >> "$log" 2>&1; then
      cat "$log"
      echo "no Wine server would stay for user $uid"
      status=1
    fi
    if [ ! -d "$prefix/drive_c" ]; then
      echo "creating the Wine prefix for user $uid"
    fi
    if ! "${as[@]}" "$root/wine-run" wineboot.exe < /dev/null >> "$log" 2>&1; then
      cat "$log"
      echo "Wine does not run for user $uid"
      status=1
    fi
    echo "Wine session open for user $uid"
  else
    server -k 2>/dev/null
    server -w 2>/dev/null
    echo "Wine session closed for user $uid"
  fi
done
exit $status

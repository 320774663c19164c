#!/usr/bin/env bash
# chain65-lsp.exe under Wine: answers initialize with its name, then
# shutdown, and exits with 0 after exit.
#   lsp_initialize.sh WINE_RUN CHAIN65_LSP_EXE
set -u
wine_run=$1
server=$2
message() { printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
answer=$( { message '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}}'
            message '{"jsonrpc":"2.0","id":2,"method":"shutdown"}'
            message '{"jsonrpc":"2.0","method":"exit"}'; } | "$wine_run" "$server")
status=$?
echo "$answer"
case "$answer" in
  *'"serverInfo":{"name":"chain65-lsp"'*'"id":2,"jsonrpc":"2.0","result":null}') ;;
  *) echo "FAIL no initialize and shutdown answer"; exit 1 ;;
esac
[ "$status" = 0 ] || { echo "FAIL exit status $status"; exit 1; }
echo "ok chain65-lsp.exe answers initialize and exits with 0"

#!/usr/bin/env bash
# Neovim's built-in client against chain65-lsp on a chain whose appended file
# holds an error: the diagnostic stands on its line there, and a definition
# in it leads to the label in the main file; the folder stays as it was.
#   neovim.sh CHAIN65_LSP OPTABLE
set -euo pipefail
. "$(dirname "$0")/../scratch.sh"
server=$1
optable=$2
here=$(cd "$(dirname "$0")" && pwd)
scratch=$SCRATCH
mkdir "$scratch/work" "$scratch/home"
cp "$optable" "$scratch/work/optable.dat"
# The error is LIB.ASM's; START, which its last line names, is a global of MAIN.asm.
printf '%s\r\n' 'MAIN     ORG  $C000' 'START    ENTRY' '         LDA  #1' '         APPEND LIB.ASM' \
  > "$scratch/work/MAIN.asm"
printf '%s\r\n' 'PUTC     ENTRY' '         STA  $0400' '         JMP  NOWHERE' '         JMP  START' \
  > "$scratch/work/LIB.ASM"
before=$(cd "$scratch/work" && ls -l --time-style=+%s.%N)
got=$(HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home XDG_DATA_HOME=$scratch/home \
  XDG_STATE_HOME=$scratch/home nvim --headless --clean -c "luafile $here/neovim.lua" \
  "$server" "$scratch/work" 2>&1 < /dev/null) || { echo "$got"; echo "neovim failed"; exit 1; }
echo "$got"
expected="diagnostic 2:14 1 Label NOWHERE not found
definition MAIN.asm 1:0"
if [ "$got" != "$expected" ]; then
  echo "expected:"
  echo "$expected"
  exit 1
fi
after=$(cd "$scratch/work" && ls -l --time-style=+%s.%N)
[ "$before" = "$after" ] || { echo "the folder changed"; exit 1; }
echo "neovim: the diagnostic and the definition as published"

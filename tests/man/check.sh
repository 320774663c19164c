#!/bin/bash
# Check the manual page: it must render without a single warning, and it
# must document every message, every exit status and every directive.
#
#   tests/man/check.sh [PAGE]      (default: man/chain65.1)
#
# Needs groff (Debian packages groff-base and groff); `man -l` (man-db) is
# used as a second renderer when it is installed.
# The last line reads "N passed, M failed"; the exit status is 0 only when
# nothing failed.

set -u

HERE=$(cd "$(dirname "$0")" && pwd)
PAGE=${1:-$HERE/../../man/chain65.1}

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "PASS $1"; }
fail() { failed=$((failed + 1)); echo "FAIL $1${2:+: $2}"; }

if [ ! -f "$PAGE" ]; then
    echo "error: $PAGE not found" >&2
    exit 2
fi
if ! command -v groff >/dev/null 2>&1; then
    echo "error: groff not found (Debian packages groff-base, groff)" >&2
    exit 2
fi

# $SCRATCH, removed on every exit; file sizes and time bounded.
. "$(dirname "$0")/../scratch.sh"

# 1. groff with every warning switched on.
groff -man -Tutf8 -ww -z "$PAGE" 2>"$SCRATCH/groff.err"
status=$?
if [ $status -eq 0 ] && [ ! -s "$SCRATCH/groff.err" ]; then
    pass "groff -man -Tutf8 -ww renders without warnings"
else
    sed 's/^/    /' "$SCRATCH/groff.err"
    fail "groff -man -Tutf8 -ww renders without warnings" "status $status"
fi

# 2. man -l, as a reader would open it.
if command -v man >/dev/null 2>&1; then
    MANWIDTH=80 MAN_KEEP_FORMATTING=0 man --warnings -l "$PAGE" \
        >"$SCRATCH/man.out" 2>"$SCRATCH/man.err" </dev/null
    status=$?
    if [ $status -eq 0 ] && [ ! -s "$SCRATCH/man.err" ] && [ -s "$SCRATCH/man.out" ]; then
        pass "man -l renders without warnings"
    else
        sed 's/^/    /' "$SCRATCH/man.err"
        fail "man -l renders without warnings" "status $status"
    fi
else
    echo "SKIP man -l: man not found (Debian package man-db)"
fi

# 3. Lines too wide for an 80-column terminal.
#    (Rendered as ASCII, so that every character is one byte.)
groff -man -Tascii -P-cbou -rLL=78n "$PAGE" 2>/dev/null >"$SCRATCH/page.txt"
wide=$(awk 'length > 80' "$SCRATCH/page.txt" | head -n 5)
if [ -z "$wide" ]; then
    pass "no rendered line is wider than 80 columns"
else
    printf '%s\n' "$wide" | sed 's/^/    /'
    fail "no rendered line is wider than 80 columns"
fi

# 4. The contents a user looks for, by the page.  The rendered text is searched with
#    runs of blanks and hyphenation undone.
tr '\n' ' ' <"$SCRATCH/page.txt" | sed 's/\([a-z]\)- \([a-z]\)/\1\2/g; s/  */ /g' >"$SCRATCH/flat.txt"
need() {
    if grep -qF -- "$1" "$SCRATCH/flat.txt"; then
        pass "documents: $1"
    else
        fail "documents: $1"
    fi
}
if [ "$(basename "$PAGE")" = chain65-lsp.1 ]; then
    for text in NAME SYNOPSIS DESCRIPTION FEATURES OPTIONS ERRORS "EXIT STATUS" FILES EXAMPLES \
        "Language Server Protocol 3.17" "Content-Length" "never writes a file" "optable.dat" \
        "-32700" "-32601" "-32602" "-32803" "-32002" "\$/cancelRequest" "11 characters" \
        "--help" "--version" "UTF-16"; do
        need "$text"
    done
    echo "$passed passed, $failed failed"
    [ $failed -eq 0 ]
    exit
fi
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "THE DIALOGUE" "SOURCE LANGUAGE" OUTPUT \
    DIAGNOSTICS "EXIT STATUS" FILES EXAMPLES; do
    need "$section"
done
for text in \
    "Enter source file name:" "Enter object file name:" "Enter assembly file name:" \
    "Enter Y to save listing/symbols to disk:" "Enter Y to display/save symbols:" \
    "Enter Y to display/save listing:" \
    "1 Duplicate label." "2 Label error." "3 Syntax error." "4 Operator error." \
    "5 Global label overflow." "6 Local label overflow." "7 Label name not found." \
    "8 String error." "10 ORG below current address." "11 Branch too far." \
    "12 Bad DC command." "13 Uneven number of digits in hex string." \
    "Hex string contains an uneven number of digits." "14 Not a valid hex digit." \
    "15 I1 value > \$FF." "16 Too many local replaces." "17 Too many forward replaces." \
    "18 Object code overflow." \
    "19 Source file appended twice." \
    "Branch dist :" "start_address :" "object_loc :" \
    "line_number :" "cur_line :" "operator :" "temp_line :" "label_name :" \
    "instruction :" "file name :" \
    "Object file would overwrite the source file." \
    "Listing file would overwrite the source file." \
    "Listing file would overwrite the object file." \
    "Runtime error nnn at ssss:oooo." \
    "Pass one." "Linking..." "Successfully wrote" "Appending" \
    "Local symbol table." "Global symbol table." \
    "ORG" "START" "ENTRY" "GEQU" "ANOP" "APPEND" "END" "TITLE" \
    "LISTON" "LISTOFF" "SYMBOLON" "SYMBOLOFF" "PRNTON" "PRNTOFF" \
    "I1'ref'" "H'hex'" "A'ref'" "C'text'" \
    "optable.dat" "share/chain65/optable.dat" \
    "-h, --help" "-V, --version" "-W, --warnings" "--strict" "--labels=file" \
    "--deps=file" "--prg" "chain65: unknown option '--x' (chain65 --help lists them)" \
    "chain65: cannot open 'NAME':" "-Wtab" "-Wnumber" "-Wmode" "-Wlocal-label" \
    "-Wdc-item" "-Woperation-field" "-Wlong-line" "-Wforward-zero-page"; do
    need "$text"
done
for status in 0 1 2 3 4 5 64 101 150 200 255; do
    if grep -qE "^ {7}$status([ ,]|\$)" "$SCRATCH/page.txt"; then
        pass "documents exit status $status"
    else
        fail "documents exit status $status"
    fi
done

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]

# Shared by the package tests (deb.sh, zip.sh): the tally, and a user's first
# steps with an unpacked package. Sourced, not run.

passed=0
failed=0
skipped=""
pass() { passed=$((passed + 1)); echo "PASS $1"; }
fail() { failed=$((failed + 1)); echo "FAIL $1${2:+: $2}"; }
# skip WHAT REASON: a check left out for a missing tool.
skip() { skipped="$skipped${skipped:+; }$1: $2"; echo "SKIP $1: $2"; }
# Prints the tally and exits: 1 when something failed, else 77 (a skipped
# test for ctest, with the reasons) when a check was left out, else 0.
finish() {
    echo "$passed passed, $failed failed"
    [ $failed -eq 0 ] || exit 1
    if [ -n "$skipped" ]; then
        echo "skipped: $skipped"
        exit 77
    fi
    exit 0
}

# assemble_examples EXAMPLES OPTABLE SCRATCH COMMAND...: each example under
# EXAMPLES that has expected/BASE.obj is copied to SCRATCH/NAME with OPTABLE
# beside it, as a user copies it to where they assemble (none when OPTABLE
# is ""), and `COMMAND BASE` runs there. The object and the listing must
# equal expected/, and nothing may be written to standard error.
assemble_examples() {
    local examples=$1 optable=$2 scratch=$3 want dir name base work f status count=0 what
    shift 3
    for want in "$examples"/*/expected/*.obj; do
        [ -f "$want" ] || continue
        count=$((count + 1))
        dir=$(dirname "$(dirname "$want")")
        name=$(basename "$dir")
        base=$(basename "$want" .obj)
        what="the packaged chain65 assembles examples/$name"
        [ -n "$optable" ] || what="$what with the installed optable.dat"
        work="$scratch/$name"
        mkdir -p "$work"
        for f in "$dir"/*; do
            [ "$(basename "$f")" = expected ] || cp -R "$f" "$work/"
        done
        [ -z "$optable" ] || cp "$optable" "$work/optable.dat"
        (cd "$work" && "$@" "$base" </dev/null >console.txt 2>stderr.txt)
        status=$?
        if [ $status -ne 0 ]; then
            sed 's/^/    /' "$work/console.txt" | head -n 20
            fail "$what" "exit status $status"
        elif ! cmp -s "$want" "$work/$base.obj"; then
            cmp "$want" "$work/$base.obj" 2>&1 | sed 's/^/    /'
            fail "$what" "object differs from expected/$base.obj"
        elif [ -f "$dir/expected/$base.lst" ] && ! cmp -s "$dir/expected/$base.lst" "$work/$base.lst"; then
            fail "$what" "listing differs from expected/$base.lst"
        elif [ -s "$work/stderr.txt" ]; then
            fail "$what" \
                "wrote to standard error: $(head -c 200 "$work/stderr.txt")"
        else
            pass "$what"
        fi
    done
    [ $count -gt 0 ] || fail "the package holds examples with expected objects"
}

# without_optable SCRATCH COMMAND...: a program with no optable.dat in the
# current directory nor installed with it stops where the table is opened,
# with Runtime error 002 at 0001:0026 and exit status 2.
without_optable() {
    local scratch=$1 status
    shift
    mkdir -p "$scratch"
    printf ' RTS\r\n' > "$scratch/PROG.asm"
    (cd "$scratch" && "$@" PROG </dev/null >out.txt 2>&1)
    status=$?
    if [ $status -eq 2 ] && grep -q "Runtime error 002 at 0001:0026." "$scratch/out.txt"; then
        pass "without optable.dat: Runtime error 002 at 0001:0026, exit status 2"
    else
        fail "without optable.dat: Runtime error 002 at 0001:0026, exit status 2" "status $status"
    fi
}

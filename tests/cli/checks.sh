# Sourced by the command-line tests: a scratch folder as the game's home, and named checks counted
# and reported at the end, so one failing check does not hide the others.
# scratch_home VAR: makes a temporary folder, removed on exit, and points the game's XDG folders into it.
scratch_home() {
    local dir
    dir=$(mktemp -d)
    trap "rm -rf '$dir'" EXIT
    export XDG_DATA_HOME=$dir/data XDG_STATE_HOME=$dir/state XDG_CACHE_HOME=$dir/cache
    printf -v "$1" '%s' "$dir"
}
passed=0
failed=0
check() {  # check NAME CONDITION...
    local name=$1
    shift
    if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $name"; fi
}
# report LABEL: prints the counts; fails when any check failed.
report() {
    echo "$1$passed passed, $failed failed"
    test "$failed" -eq 0
}

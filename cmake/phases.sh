# Sourced by the build scripts: `phase NAME command...` runs a command and records how long it
# took; the times are printed when the script ends, whether it succeeds or not.
duve_phase_report=""
# CTest jobs: four more than cores, since most of Duve's test programs mostly wait on timers and on
# the processes they start (on two cores six jobs kept them 83 % busy).
duve_test_jobs=$(( $(nproc) + 4 ))

phase() {
    local name="$1"
    shift
    local start=$SECONDS status=0
    echo "== $name" >&2
    "$@" || status=$?
    local line
    line=$(printf '%-28s %5d s%s' "$name" $((SECONDS - start)) "$([ $status -eq 0 ] || echo "  (failed: $status)")")
    duve_phase_report+="$line"$'\n'
    echo "== $line" >&2
    return $status
}

duve_print_phases() {
    [ -n "$duve_phase_report" ] || return 0
    printf '\n== Phase times\n%s' "$duve_phase_report" >&2
}
trap duve_print_phases EXIT

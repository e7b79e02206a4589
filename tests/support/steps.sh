# Sourced by the test scripts that drive a program from outside. fail stops the script with a
# message (and, when the script defines it, what show_failure_details prints); wait_for polls a
# command until it succeeds or the time is up.
fail() {
    echo "FAIL: $*" >&2
    if declare -F show_failure_details >/dev/null; then show_failure_details >&2 || true; fi
    exit 1
}

wait_for() { # what, seconds, command...
    local what=$1 seconds=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
        sleep 0.2
    done
}

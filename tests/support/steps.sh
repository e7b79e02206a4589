# Sourced by the test scripts that drive a program from outside. fail stops the script with a
# message (and, when the script defines it, what show_failure_details prints); wait_for polls a
# command until it succeeds or the time is up; exit_by_menu ends the program through its menu.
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

# File > Exit from the keyboard (the script's own keys function), which must end process PID
# with status 0. On a loaded machine, under the sanitizers or after another program took the
# keyboard, a key can be lost or the menu can open later than the keys arrive: x is typed once
# the menu is on screen (the script's open_file_menu, if it has one, types alt+f and waits for
# it) or has had two seconds, and the whole is asked again, after closing whatever a lost key
# left open, while the program still runs. Before each try, focus_window runs if the script has
# one.
exit_by_menu() {
    local pid=$1 ended=0 status=0
    for _ in 1 2 3; do
        if declare -F focus_window >/dev/null; then focus_window || true; fi
        keys Escape
        if declare -F open_file_menu >/dev/null; then
            open_file_menu || true
        else
            keys alt+f
            sleep 2
        fi
        keys x
        if timeout 30 tail --pid="$pid" -f /dev/null; then ended=1; break; fi
    done
    [ $ended -eq 1 ] || fail "File > Exit did not end the program"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status"
}

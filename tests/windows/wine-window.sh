# Sourced by the scripts that drive velmora.exe under Wine from the keyboard. Expects $runner
# (scripts/windows/wine-run.sh), $work (a private folder) and a pids array whose processes the
# caller stops on the way out.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
wait_for() { # what, seconds, command...
    local what=$1 seconds=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || fail "timed out waiting for $what"
        sleep 0.2
    done
}
keys() { xdotool key --clearmodifiers --delay 60 "$@"; sleep 0.3; }
shown() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }

# Starts PROGRAM.EXE on a display of its own and waits for its window, which $window names.
start_window() {
    start_xvfb 1024x768x24 "$work/xvfb.log" || fail "Xvfb did not start"
    pids+=("$XVFB_PID")
    # Wine's desktop process of earlier programs keeps the display it was started with.
    "$runner" --wait
    "$runner" "$1" >"$work/stdout" 2>"$work/stderr" &
    program_pid=$!
    pids+=("$program_pid")
    window=""
    find_window() { window=$(shown '^Velmora$' | head -n 1); [ -n "$window" ]; }
    wait_for "the window" 120 find_window
    sleep 1
    xdotool windowfocus --sync "$window"
}

# Fifty passwords of forty characters: the tab order reaches the length and count choosers,
# where End picks the last entry.
generate_fifty() {
    keys Tab Tab Tab Tab End Tab End ctrl+g
    sleep 1
}

# "Save all passwords" to the Windows path $1, answering Yes if asked to replace a file. Sets
# $outcome to "saved" once $2 (the same file seen from Linux) holds fifty whole lines, or to
# "error" when an error report appeared instead, which is then closed.
save_all_to() {
    local path=$1 file=$2 dialog
    xdotool windowfocus --sync "$window"
    keys ctrl+shift+s
    find_dialog() { dialog=$(shown '^Save password' | head -n 1); [ -n "$dialog" ]; }
    wait_for "the save dialog" 30 find_dialog
    xdotool windowfocus --sync "$dialog"
    sleep 0.5
    keys ctrl+a
    xdotool type --delay 30 "$path"
    local before
    before=$(shown '.' | sort)
    keys Return
    outcome=""
    local deadline=$((SECONDS + 30)) asked=0
    while [ -z "$outcome" ] && [ $SECONDS -lt $deadline ]; do
        sleep 0.5
        if [ -s "$file" ] && [ "$(stat -c %s "$file")" -eq $((50 * 42)) ] &&
            [ "$(grep -c $'^[[:graph:]]\\{40\\}\r$' "$file")" -eq 50 ]; then
            outcome=saved
            break
        fi
        # A new window: the question before replacing a file (while the dialog is still up),
        # or the error report (once it has gone).
        local new
        new=$(comm -13 <(echo "$before") <(shown '.' | sort) | grep -vx "$window" | head -n 1 || true)
        [ -n "$new" ] || continue
        if [ -n "$(shown '^Save password')" ] && [ $asked -eq 0 ]; then
            asked=1
            xdotool windowfocus --sync "$new"
            keys alt+y
            before=$(shown '.' | sort)
        elif [ -z "$(shown '^Save password')" ]; then
            outcome=error
            xdotool windowfocus --sync "$new"
            keys Return
            wait_for "the error report to close" 20 bash -c "! xdotool search --onlyvisible --name . 2>/dev/null | grep -qx $new"
        fi
    done
    [ -n "$outcome" ] || fail "saving to $path neither saved nor reported an error"
}

exit_program() {
    xdotool windowfocus --sync "$window"
    keys alt+f x
    timeout 30 tail --pid="$program_pid" -f /dev/null || fail "File > Exit did not end the program"
    local status=0
    wait "$program_pid" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status"
}

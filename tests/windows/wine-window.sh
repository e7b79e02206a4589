# Sourced by the scripts that drive velmora.exe under Wine from the keyboard. Expects $runner
# (scripts/windows/wine-run.sh), $work (a private folder) and a pids array whose processes the
# caller stops on the way out.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/steps.sh"

keys() { xdotool key --clearmodifiers --delay 60 "$@"; sleep 0.3; }
shown() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
focus_window() { xdotool windowfocus --sync "$window" 2>/dev/null; }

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

# "Save all passwords", typing PATH (a Windows path or a bare name) over the proposed name.
# After another Wine program has run, Wine may drop the first keys the window gets: the shortcut
# is pressed again if no dialog comes.
save_all_as() {
    local dialog="" deadline
    find_dialog() { dialog=$(shown '^Save password' | head -n 1); [ -n "$dialog" ]; }
    focus_window || true
    keys ctrl+shift+s
    deadline=$((SECONDS + 10))
    until find_dialog || [ $SECONDS -ge $deadline ]; do sleep 0.2; done
    if [ -z "$dialog" ]; then
        focus_window || true
        keys ctrl+shift+s
    fi
    wait_for "the save dialog" 30 find_dialog
    xdotool windowfocus --sync "$dialog"
    sleep 0.5
    # The file name field has the focus.
    keys ctrl+a
    xdotool type --delay 30 "$1"
    keys Return
}

# File > Exit once the save dialog has gone (see exit_by_menu).
exit_program() {
    no_dialog() { ! xdotool search --onlyvisible --name '^Save password' >/dev/null 2>&1; }
    wait_for "the save dialog to close" 30 no_dialog
    exit_by_menu "$program_pid"
}

#!/usr/bin/env bash
# The real program as a Wayland client of weston, used from the keyboard as a person would:
# length 40 and count 50, Generate, Copy all, Save all through the save dialog, File > Exit.
# Checked from outside: the clipboard through wl-paste, the saved file, the exit status, and
# the window's size and app id in the client's own protocol log.
#
# weston's headless back end has no seat, and a compositor without a seat has neither a
# keyboard nor a clipboard. weston runs with its X11 back end on a private Xvfb instead: that
# gives it a seat, and keys sent to its window with xdotool reach the program as Wayland
# keyboard events, the path a user's keys take.
# Usage: run-wayland.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

for tool in weston wl-paste xdotool Xvfb; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
plugin_dirs=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
[ -e "$plugin_dirs/platforms/libqwayland-generic.so" ] ||
    { echo "SKIP: Qt's Wayland platform (qt6-wayland) is not installed"; exit 77; }

work=$(mktemp -d)
pids=()
cleanup() {
    # Last started, first stopped: weston goes before its X server.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

source "$here/../support/steps.sh"
show_failure_details() {
    # A sanitizer's report, if the program wrote one among its protocol lines.
    grep -A40 -m1 'Sanitizer' "$work/protocol.log" || true
    # Where the keyboard went since the last mark, and which surfaces came and went meanwhile
    # (protocol events only: key events and the clipboard's contents never show here).
    echo "--- focus and surfaces since the last mark (line $mark)"
    tail -n +$((mark + 1)) "$work/protocol.log" |
        grep -E 'wl_keyboard[@#][0-9]*\.(enter|leave)\(|xdg_toplevel[@#][0-9]*\.(configure|close)\(|xdg_popup[@#][0-9]*\.(configure|popup_done)\(|(xdg_toplevel|xdg_surface|wl_surface)[@#][0-9]*\.destroy\(|set_title\(' |
        sed 's/^\[[^]]*\] *//' | tail -n 40 || true
    echo "--- weston's log"
    tail -n 20 "$work/weston.log" || true
    xvfb_report
}

source "$here/../../scripts/xvfb.sh"
start_xvfb 1280x1024x24 "$work/xvfb.log"
pids+=("$XVFB_PID")

# As root too, the runtime folder is one of our own that no one else may enter.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=velmora-test
# No key repeat: on a loaded machine a key's release can come late enough for a client to
# repeat the key itself.
printf '[keyboard]\nrepeat-rate=0\n' >"$work/weston.ini"
weston --backend=x11-backend.so --config="$work/weston.ini" --shell=desktop-shell.so --socket="$socket" \
    --width=1024 --height=768 --log="$work/weston.log" &
pids+=($!)
wait_for "weston" 60 test -S "$XDG_RUNTIME_DIR/$socket"
export WAYLAND_DISPLAY=$socket
compositor=""
find_compositor() {
    compositor=$(sed -n 's/.*x11 output .*window id \([0-9]*\).*/\1/p' "$work/weston.log" | head -n 1)
    [ -n "$compositor" ]
}
wait_for "weston's window" 30 find_compositor
xdotool windowfocus --sync "$compositor"
keys() { xdotool key --clearmodifiers --delay 80 "$@"; sleep 0.4; }
# Whether, since line $mark of its protocol log, the program last heard that one of its windows
# has the keyboard. The log names an object wl_keyboard@7 up to libwayland 1.22, wl_keyboard#7
# from 1.23 on.
mark=0
mark() { mark=$(wc -l <"$work/protocol.log"); }
has_keyboard() {
    tail -n +$((mark + 1)) "$work/protocol.log" |
        grep -o 'wl_keyboard[@#][0-9]*\.\(enter\|leave\)(' | tail -n 1 | grep -q enter
}

# The client's protocol log shows what it asked of the compositor; no password goes through
# the protocol (the clipboard's text travels through a pipe).
(unset DISPLAY; QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client exec "$program") \
    >"$work/stdout" 2>"$work/protocol.log" &
velmora=$!
pids+=("$velmora")

# Waits on the program allow for the sanitizer build, where recording whole stacks slows every
# allocation several times over.
wait_for "the window" 90 grep -q 'set_title("Velmora")' "$work/protocol.log"
grep -q 'set_app_id("io.velmora.Velmora")' "$work/protocol.log" ||
    fail "the window's app id is not io.velmora.Velmora"
echo "app id: io.velmora.Velmora"
# The size the window asks for: fixed (the same least and greatest size), the 497 pixel wide
# client area with the menu bar above its 335 pixels.
size_of() { grep -o "$1([0-9]*, [0-9]*)" "$work/protocol.log" | head -n 1 | tr -dc '0-9,' ; }
least=$(size_of set_min_size)
greatest=$(size_of set_max_size)
echo "window size: least $least, greatest $greatest"
[ -n "$least" ] && [ "$least" = "$greatest" ] || fail "the window can be resized"
width=${least%,*}
height=${least#*,}
[ "$width" -eq 497 ] || fail "window width $width, not 497"
[ "$height" -gt 335 ] && [ "$height" -le 380 ] || fail "window height $height: 335 and a menu bar?"
wait_for "the keyboard" 90 has_keyboard
sleep 1

# Tab order: the four switches, then the length and count choosers; End picks 40 and 50.
keys Tab Tab Tab Tab End Tab End ctrl+g
mark
keys ctrl+shift+c
paste() { timeout 10 wl-paste --no-newline --type text/plain >"$work/clip" 2>/dev/null && [ -s "$work/clip" ]; }
wait_for "the clipboard" 90 paste
lines=$(grep -c -x $'[[:graph:]]\\{40\\}\r' "$work/clip" || true)
[ "$lines" -eq 50 ] || fail "the clipboard holds $(tr -cd '\n' <"$work/clip" | wc -c) lines of \
$(head -n 1 "$work/clip" | tr -d '\r\n' | wc -c) characters, not 50 of 40 with CR LF"
[ "$(stat -c %s "$work/clip")" -eq $((50 * 42)) ] || fail "the clipboard holds other bytes too"
echo "clipboard: 50 passwords of 40 characters, each ending in CR LF ($((50 * 42)) bytes)"
types=$(timeout 10 wl-paste --list-types)
grep -qx 'x-kde-passwordManagerHint' <<<"$types" ||
    fail "the clipboard does not offer the secret marker: $(tr '\n' ' ' <<<"$types")"
echo "clipboard types: $(tr '\n' ' ' <<<"$types")"

# wl-paste takes the keyboard for a moment; weston gives it back to the program's window.
wait_for "the keyboard back" 90 has_keyboard
saved=$work/passwords.txt
mark
keys ctrl+shift+s
wait_for "the save dialog" 90 grep -q 'set_title("Save password(s)...")' "$work/protocol.log"
wait_for "the save dialog to take the keyboard" 90 has_keyboard
# The dialog puts the keyboard in its file name field once it has laid itself out, which on a
# loaded machine can come after the first keys: then the name is typed again.
for attempt in 1 2 3; do
    sleep 1
    keys ctrl+a
    xdotool type --delay 40 "$saved"
    mark
    keys Return
    deadline=$((SECONDS + 20))
    until [ -s "$saved" ] || [ $SECONDS -ge $deadline ]; do sleep 0.2; done
    [ -s "$saved" ] && break
    echo "the name did not reach the dialog's field (attempt $attempt); typing it again"
done
[ -s "$saved" ] || fail "the file was not saved"
wait_for "the keyboard back from the dialog" 90 has_keyboard
cmp -s "$saved" "$work/clip" || fail "the saved file differs from the copied passwords"
[ "$(stat -c %a "$saved")" = 600 ] || fail "the saved file is not owner-only"
echo "saved file: the same 50 lines, byte for byte, readable by its owner only"

# File > Exit: x is typed once the File menu's popup is on screen, which under the sanitizers on
# a loaded machine can take longer than exit_by_menu's two seconds (an x typed before it is lost),
# and still there half a second later: a popup that weston dismissed at once (popup_done) is
# asked for again.
count() { grep -c "xdg_popup[@#][0-9]*\\.$1(" "$work/protocol.log" || true; }
open_file_menu() {
    local shown dismissed deadline=$((SECONDS + 30))
    while [ $SECONDS -lt $deadline ]; do
        shown=$(count configure)
        dismissed=$(count popup_done)
        keys alt+f
        until [ "$(count configure)" -gt "$shown" ] || [ $SECONDS -ge $deadline ]; do
            sleep 0.2
        done
        [ "$(count configure)" -gt "$shown" ] || return 1
        sleep 0.5
        [ "$(count popup_done)" -eq "$dismissed" ] && return 0
        echo "the File menu was dismissed as it opened; asking again"
        keys Escape
    done
    return 1
}
exit_by_menu "$velmora"
echo "the program exited with status 0"

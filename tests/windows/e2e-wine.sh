#!/usr/bin/env bash
# velmora.exe under Wine in a virtual X server, driven from the keyboard as a user would:
# length 40 and count 50, Generate, Copy all (its formats read back by the clipboard probe),
# Save all through the save dialog, File > Exit.
# Wine has no accessibility bridge to X, so controls are reached by the window's tab order and
# shortcuts, and the window by its geometry.
# Usage: e2e-wine.sh WINE-RUNNER VELMORA.EXE CLIPBOARD-PROBE.EXE [SCREENSHOT.png]
set -euo pipefail
runner=$1
program=$2
probe=$3
screenshot=${4:-}
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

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

source "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb 1024x768x24 /dev/null || fail "Xvfb did not start"
pids+=("$XVFB_PID")

# Wine's desktop process outlives the programs before us for a while, and it keeps the display
# it was started with: let it end, so that the window appears on ours.
"$runner" --wait
"$runner" "$program" >"$work/stdout" 2>"$work/stderr" &
velmora=$!
pids+=("$velmora")

window=""
find_window() { window=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n 1); [ -n "$window" ]; }
wait_for "the window" 120 find_window
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $WIDTH x $HEIGHT at $X,$Y"
# The client area is 497 × 335 with the menu bar above it; Wine may add its own frame.
[ "$WIDTH" -ge 497 ] && [ "$WIDTH" -le 520 ] || fail "window width $WIDTH"
[ "$HEIGHT" -ge 350 ] && [ "$HEIGHT" -le 400 ] || fail "window height $HEIGHT"

# The toolbar's five images: the strip below the menu bar is not blank.
import -window "$window" "$work/window.png"
colours=$(convert "$work/window.png" -crop "$((WIDTH - 20))x40+10+$((HEIGHT - 335 + 4))" +repage \
    -format %k info:)
[ "$colours" -gt 20 ] || fail "the toolbar shows no images ($colours colours)"

xdotool windowfocus --sync "$window"
keys() { xdotool key --clearmodifiers --delay 60 "$@"; sleep 0.3; }

# Tab order: the four switches, then the length and count choosers; End picks 40 and 50.
keys Tab Tab Tab Tab End Tab End ctrl+g
sleep 1
[ -n "$screenshot" ] && import -window "$window" "$screenshot"

keys ctrl+shift+c
clipboard() { xclip -o -selection clipboard >"$work/clip" 2>/dev/null && [ -s "$work/clip" ]; }
wait_for "the clipboard" 30 clipboard
# Wine hands CR LF to X as LF.
lines=$(grep -c -x '[[:graph:]]\{40\}' "$work/clip" || true)
[ "$lines" -eq 50 ] || fail "clipboard holds $lines passwords of 40 characters, not 50"

# What a Windows program sees on the clipboard: the text and, under their registered names, the
# formats that keep it out of clipboard history, the cloud clipboard and monitors.
"$runner" "$probe" | tr -d '\r' >"$work/formats"
echo "clipboard formats seen by a Windows program:"
sed 's/^/    /' "$work/formats"
for format in ExcludeClipboardContentFromMonitorProcessing 'CanIncludeInClipboardHistory = 0' \
    'CanUploadToCloudClipboard = 0' 'CF_UNICODETEXT (2100 characters)'; do
    grep -qxF "$format" "$work/formats" || fail "the clipboard lacks: $format"
done
! grep -q 'x-kde-passwordManagerHint\|x-qt-windows-mime' "$work/formats" ||
    fail "the clipboard carries a marker that means nothing on Windows"

saved="$work/passwords.txt"
keys ctrl+shift+s
dialog=""
find_dialog() { dialog=$(xdotool search --onlyvisible --name '^Save password' 2>/dev/null | head -n 1); [ -n "$dialog" ]; }
wait_for "the save dialog" 30 find_dialog
xdotool windowfocus --sync "$dialog"
sleep 0.5
# The file name field has the focus; select what is proposed and type a Windows path.
keys ctrl+a
xdotool type --delay 30 "Z:${saved//\//\\}"
keys Return
wait_for "the saved file" 30 test -s "$saved"
sleep 0.5
size=$(stat -c %s "$saved")
[ "$size" -eq $((50 * 42)) ] || fail "saved file has $size bytes, not $((50 * 42))"
crlf=$(grep -c $'^[[:graph:]]\\{40\\}\r$' "$saved" || true)
[ "$crlf" -eq 50 ] || fail "$crlf of 50 saved lines are 40 characters and CR LF"
[ "$(tr -d '\r\n' <"$saved")" = "$(tr -d '\n' <"$work/clip")" ] ||
    fail "the saved passwords differ from the copied ones"

# After another Wine program (the probe) has run, Wine may drop the first keys the window gets:
# File > Exit is asked for again while the program still runs.
# The dialog must be gone first, and on a loaded machine the menu takes a while to open: x is
# typed only once it can be, and a menu left open by a dropped key is closed before a new try.
no_dialog() { ! xdotool search --onlyvisible --name '^Save password' >/dev/null 2>&1; }
wait_for "the save dialog to close" 30 no_dialog
ended=0
for _ in 1 2 3; do
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    keys Escape
    keys alt+f
    sleep 1
    keys x
    if timeout 20 tail --pid="$velmora" -f /dev/null; then ended=1; break; fi
done
[ $ended -eq 1 ] || fail "File > Exit did not end the program"
status=0
wait "$velmora" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"

echo "velmora.exe under Wine: window, images, Generate, Copy all, Save all and Exit work"

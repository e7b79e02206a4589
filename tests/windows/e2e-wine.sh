#!/usr/bin/env bash
# velmora.exe under Wine in a virtual X server, driven from the keyboard as a user would:
# length 40 and count 50, Generate, Copy all (its formats read back by the clipboard probe),
# Save all through the save dialog, File > Exit, and the clipboard again after it.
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
    # The program that keeps Wine's session open (below), and whatever it started.
    timeout 30 "$runner" --kill || true
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/wine-window.sh"
start_window "$program"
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

generate_fifty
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
check_formats() {
    for format in ExcludeClipboardContentFromMonitorProcessing 'CanIncludeInClipboardHistory = 0' \
        'CanUploadToCloudClipboard = 0' 'CF_UNICODETEXT (2100 characters)'; do
        grep -qxF "$format" "$1" || fail "the clipboard lacks $format $2"
    done
}
check_formats "$work/formats"
! grep -q 'x-kde-passwordManagerHint\|x-qt-windows-mime' "$work/formats" ||
    fail "the clipboard carries a marker that means nothing on Windows"

# Wine ends its session, clipboard included, with the last program in it; on Windows the
# desktop's own programs keep the session. A second program stands in for them until the end.
"$runner" cmd /c "ping -n 600 127.0.0.1 >nul" >/dev/null 2>&1 &
pids+=($!)

saved="$work/passwords.txt"
save_all_as "Z:${saved//\//\\}"
wait_for "the saved file" 30 test -s "$saved"
sleep 0.5
size=$(stat -c %s "$saved")
[ "$size" -eq $((50 * 42)) ] || fail "saved file has $size bytes, not $((50 * 42))"
crlf=$(grep -c $'^[[:graph:]]\\{40\\}\r$' "$saved" || true)
[ "$crlf" -eq 50 ] || fail "$crlf of 50 saved lines are 40 characters and CR LF"
[ "$(tr -d '\r\n' <"$saved")" = "$(tr -d '\n' <"$work/clip")" ] ||
    fail "the saved passwords differ from the copied ones"

# The copy is the session's, not the program's: it outlives File > Exit, markers and all (the
# second program keeping Wine's session open is started above).
exit_program
"$runner" "$probe" | tr -d '\r' >"$work/formats-after"
check_formats "$work/formats-after" "once the program has ended"

echo "velmora.exe under Wine: window, images, Generate, Copy all, Save all and Exit work"

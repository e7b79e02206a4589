#!/usr/bin/env bash
# Runs the real program in a private X server with an accessibility bus and drives it as a
# person would: pointer clicks and key presses through xdotool, the X clipboard through xclip.
# Every process started here is stopped on the way out. With SCREENSHOT, a picture of the window
# with fifty passwords is saved there.
# Usage: run-e2e.sh PROGRAM [SCREENSHOT.png]
set -euo pipefail
program=$1
screenshot=${2:-}
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source "$here/../../scripts/xvfb.sh"
start_xvfb 1280x1024x24 "$work/xvfb.log"
pids+=("$XVFB_PID")

eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Debian's own interpreter: pyatspi comes from Debian's packages.
status=0
timeout 300 /usr/bin/python3 "$here/velmora_e2e.py" "$program" "$work" ${screenshot:+"$screenshot"} ||
    status=$?
# What became of the X server, should the program or a tool have failed to reach it.
[ "$status" -eq 0 ] || xvfb_report
exit "$status"

#!/usr/bin/env bash
# Sets up a Debian machine, builds Velmora and starts it. Without a display (no DISPLAY or
# WAYLAND_DISPLAY) it starts the program on a virtual X display instead, saves a screenshot of
# the window and says how to run it on a desktop.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh run

cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target velmora
program=$PWD/build/release/src/velmora

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

screenshot=$PWD/build/velmora-screenshot.png
source scripts/xvfb.sh
program_pid=
XVFB_PID=
trap 'kill $program_pid "$XVFB_PID" 2>/dev/null || true' EXIT
start_xvfb 1024x768x24 /dev/null
display=$DISPLAY
"$program" >/dev/null 2>&1 &
program_pid=$!
sleep 3
if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "Velmora did not start on the virtual display $display." >&2
    exit 1
fi
DISPLAY=$display import -window root -crop 560x420+232+174 +repage "$screenshot"
echo "No display was found, so Velmora ran on a virtual X display ($display)."
echo "Screenshot of its window: $screenshot"
echo "On a desktop, run: $program"

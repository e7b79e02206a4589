#!/usr/bin/env bash
# Refreshes the README's pictures in docs/images from the end-to-end tests, which take them as
# they run the real program: the window on Linux (Xvfb), and under Wine when the Windows build
# of the window is there (scripts/build-windows.sh, with Qt cached).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh test
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target velmora
ctest --preset release -R '^e2e_real_window$'
mkdir -p docs/images
cp build/release/screenshots/velmora-linux.png docs/images/velmora-linux.png
echo "docs/images/velmora-linux.png"

windows=build/windows
if [ -e "$windows/src/velmora.exe" ]; then
    ctest --preset windows -R '^windows_e2e$'
    cp "$windows/velmora-under-wine.png" docs/images/velmora-windows.png
    echo "docs/images/velmora-windows.png"
else
    echo "No Windows build of the window in $windows: the Windows picture is left as it is."
fi

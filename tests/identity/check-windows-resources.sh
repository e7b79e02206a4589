#!/usr/bin/env bash
# No Windows machine is at hand: compile the resource script with the MinGW resource compiler
# to prove it is well formed, and read back what it holds.
set -euo pipefail
resources=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

xmllint --noout "$resources/windows/velmora.manifest"
i686-w64-mingw32-windres --preprocessor=cpp "$resources/windows/velmora.rc" -O coff \
    -o "$out/velmora.res"
i686-w64-mingw32-windres --preprocessor=cpp "$resources/windows/velmora.rc" -O rc \
    -o "$out/velmora.rc.txt"
for expected in 'FILEVERSION 1, 0, 0, 0' 'PRODUCTVERSION 1, 0, 0, 0' \
    '"FileDescription", "Generate random password"' '"ProductName", "Velmora"' \
    '"Translation", 0x409, 1200' 'RT_GROUP_ICON' '1 24 /* RT_MANIFEST */'; do
    grep -qF "$expected" "$out/velmora.rc.txt" || { echo "missing: $expected"; exit 1; }
done
grep -q 'PerMonitorV2' "$resources/windows/velmora.manifest"
grep -q 'level="asInvoker" uiAccess="false"' "$resources/windows/velmora.manifest"
# Qt 6 runs on Windows 10 and later only: the manifest claims nothing older.
[ "$(grep -c '<supportedOS ' "$resources/windows/velmora.manifest")" -eq 1 ]
grep -q '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a' "$resources/windows/velmora.manifest"
echo "windows resources compile"

#!/usr/bin/env bash
# No Windows machine is at hand: compile the generated resource script with the MinGW resource
# compiler to prove it is well formed, and read back what it holds, the version included.
set -euo pipefail
rc=$1
manifest=$2
version=$3
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

IFS=. read -r major minor patch <<<"$version"
xmllint --noout "$manifest"
i686-w64-mingw32-windres --preprocessor=cpp "$rc" -O coff -o "$out/velmora.res"
i686-w64-mingw32-windres --preprocessor=cpp "$rc" -O rc -o "$out/velmora.rc.txt"
for expected in "FILEVERSION $major, $minor, $patch, 0" "PRODUCTVERSION $major, $minor, $patch, 0" \
    "\"FileVersion\", \"$major.$minor.$patch.0\"" \
    '"FileDescription", "Generate random password"' '"ProductName", "Velmora"' \
    '"Translation", 0x409, 1200' 'RT_GROUP_ICON' '1 24 /* RT_MANIFEST */'; do
    grep -qF "$expected" "$out/velmora.rc.txt" || { echo "missing: $expected"; exit 1; }
done
grep -q 'PerMonitorV2' "$manifest"
grep -q 'level="asInvoker" uiAccess="false"' "$manifest"
# Qt 6 runs on Windows 10 and later only: the manifest claims nothing older.
[ "$(grep -c '<supportedOS ' "$manifest")" -eq 1 ]
grep -q '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a' "$manifest"
echo "windows resources compile"

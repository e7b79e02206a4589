#!/usr/bin/env bash
# Builds Velmora's Windows Installer package from packaging/windows/velmora.wxs with wixl
# (msitools), from a Windows build folder made by scripts/build-windows.sh.
#
#   scripts/windows/build-msi.sh BUILD-DIR
#       the files as the build's install rules lay them out, stripped, at the build's version,
#       into BUILD-DIR/velmora-VERSION-win64.msi
#   scripts/windows/build-msi.sh BUILD-DIR --files DIR --version VERSION --output FILE
#       the files of DIR instead, at another version (a test's second package)
#
# wixl dates the package with the clock and gives it a random package code; both are set
# afterwards, the time from SOURCE_DATE_EPOCH and the code from what the package holds, so
# that two builds of one tree make the same file. The product code is derived from the
# version: one per version, so that each is a major upgrade of the one before.
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
usage() { echo "usage: $0 BUILD-DIR [--files DIR --version VERSION --output FILE]" >&2; exit 2; }
[ $# -ge 1 ] || usage
build=$(realpath -e "$1")
shift
files= version= output=
while [ $# -gt 0 ]; do
    case "$1" in
        --files) files=$(realpath -e "${2:?}"); shift ;;
        --version) version=${2:?}; shift ;;
        --output) output=$(realpath -m "${2:?}"); shift ;;
        *) usage ;;
    esac
    shift
done

# What CPack names the zip and the installer with.
cpack_value() {
    sed -n "s/^set($1 \"\(.*\)\")\$/\1/p" "$build/CPackConfig.cmake"
}
version=${version:-$(cpack_value CPACK_PACKAGE_VERSION)}
manufacturer=$(cpack_value CPACK_PACKAGE_VENDOR)
homepage=$(cpack_value CPACK_PACKAGE_HOMEPAGE_URL)
[ -n "$version" ] && [ -n "$manufacturer" ] || { echo "$0: $build is no Windows build" >&2; exit 1; }
output=${output:-$build/velmora-$version-win64.msi}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/files"
if [ -n "$files" ]; then
    cp -r "$files"/. "$work/files/"
else
    cmake --install "$build" --prefix "$work/files" --strip >/dev/null
fi
cp "$source/resources/icons/velmora.ico" "$work/files/"
cp "$source/packaging/windows/velmora.wxs" "$work/"

# The package's identities, as name-based GUIDs under the upgrade code; the package code
# changes with anything in the package.
upgrade_code=$(sed -n 's/.*UpgradeCode="\([0-9A-F-]*\)".*/\1/p' "$work/velmora.wxs")
derived_guid() {
    /usr/bin/python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' \
        "$upgrade_code" "$1"
}
product_code=$(derived_guid "product $version")
contents=$( (cd "$work" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum
             printf '%s\n' "$version" "$manufacturer" "$homepage") | sha256sum | cut -c1-64)
package_code=$(derived_guid "package $contents")

# The cabinet records each file's time, in local time.
epoch=${SOURCE_DATE_EPOCH:-$(date +%s)}
find "$work/files" -exec touch -h -d "@$epoch" {} +
(cd "$work" && TZ=UTC wixl --arch x64 -D Version="$version" -D ProductCode="$product_code" \
    -D Manufacturer="$manufacturer" -D Homepage="$homepage" -D Icon=files/velmora.ico \
    -D Files=files -o velmora.msi velmora.wxs)
"$source/scripts/windows/msi-summary.py" "$work/velmora.msi" --time "$epoch" \
    --package-code "$package_code"
mv "$work/velmora.msi" "$output"
echo "$output"

#!/usr/bin/env bash
# Qt's build tools (moc, rcc, uic and the rest) for this machine, of the Qt release built for
# Windows: Debian 13's own builds of them, from its qt6-base-dev-tools and qt6-base-dev packages,
# in a minimal Debian 13 tree made by debootstrap in FOLDER. They run here with Debian 13's C
# and C++ libraries from that tree: each tool is replaced by a small script that starts it
# through that tree's dynamic loader. Nothing is installed on this machine itself.
#
# Debian 12's MinGW-w64 headers (10.0) lack most of the UI Automation interfaces that Qt 6.8's
# Windows platform implements for screen readers, and one of them is not valid C++. Those
# headers alone are taken from Debian 13's mingw-w64-common (12.0) into FOLDER/mingw-w64-uia,
# for Qt's build (scripts/build-windows.sh); the compiler and the rest stay Debian 12's.
#   debian13-qt-tools.sh FOLDER RELEASE   (RELEASE: the Qt version they must be, as 6.8.2)
set -euo pipefail
root=$1
release=$2
mirror=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" {print $2; exit}' /etc/apt/sources.list)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

if [ ! -e "$root/.debootstrapped" ]; then
    "${sudo[@]}" rm -rf "$root"
    "${sudo[@]}" debootstrap --variant=minbase --include=qt6-base-dev-tools trixie "$root" \
        "$mirror" >"$root.log" 2>&1 || { tail -20 "$root.log" >&2; exit 1; }
    # The CMake packages that name the tools come with the development package, whose other
    # dependencies (headers of X11, OpenGL, ...) the tools do not need, and qmake with its own:
    # unpacked alone.
    "${sudo[@]}" chroot "$root" sh -c 'cd /tmp && apt-get -qq update && apt-get -qq download qt6-base-dev qmake6 qmake6-bin' \
        >>"$root.log" 2>&1
    for deb in "$root"/tmp/*.deb; do "${sudo[@]}" dpkg-deb -x "$deb" "$root"; done
    "${sudo[@]}" rm -f "$root"/tmp/*.deb
    # No device files: the tree is copied as it is by other users' builds (check-reproducible.sh).
    "${sudo[@]}" find "$root/dev" -mindepth 1 -delete
    "${sudo[@]}" chown -R "$(id -u):$(id -g)" "$root"
    rm -f "$root.log"
    touch "$root/.debootstrapped"
fi

uia=$root/mingw-w64-uia
if [ ! -e "$uia/.complete" ]; then
    rm -rf "$uia" && mkdir -p "$uia/deb"
    # apt of the tree, run from here: its sources, lists and keys.
    (cd "$uia/deb" && apt-get -qq -o Dir="$root" download mingw-w64-common) >"$uia.log" 2>&1 ||
        { tail -20 "$uia.log" >&2; exit 1; }
    dpkg-deb --fsys-tarfile "$uia"/deb/*.deb |
        tar -x -C "$uia" --strip-components=5 --wildcards './usr/share/mingw-w64/include/uiautomation*.h'
    rm -rf "$uia/deb" "$uia.log"
    touch "$uia/.complete"
fi

version=$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Version}' qt6-base-dev-tools)
case "$version" in
    "$release"+*|"$release"-*) ;;
    *) echo "$0: Debian 13 has Qt tools $version, not $release" >&2; exit 1 ;;
esac

loader=$root/usr/lib/x86_64-linux-gnu/ld-linux-x86-64.so.2
for tool in "$root"/usr/lib/qt6/libexec/* "$root"/usr/lib/qt6/bin/*; do
    [ -f "$tool" ] && [ ! -L "$tool" ] || continue
    case "$tool" in *.debian13) continue ;; esac
    head -c4 "$tool" | grep -q 'ELF' || continue
    mv "$tool" "$tool.debian13"
    cat >"$tool" <<WRAPPER
#!/bin/sh
exec "$loader" --library-path "$root/usr/lib/x86_64-linux-gnu" --argv0 "\$0" "\$0.debian13" "\$@"
WRAPPER
    chmod 755 "$tool"
done
"$root/usr/lib/qt6/libexec/moc" --version >/dev/null
touch "$root/.complete"

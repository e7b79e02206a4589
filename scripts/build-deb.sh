#!/usr/bin/env bash
# Builds the Debian packages from this tree the way Debian builds them: the upstream tarball and
# the source package first, then the binary packages (velmora and its debug symbols) from that
# source package unpacked afresh, so the source package is known to build. Works on a copy in a
# temporary folder (dpkg-buildpackage writes beside the tree it builds) and puts the results in
# OUTPUT-DIR (default build/debian). Honours SOURCE_DATE_EPOCH; without it, the time of the
# last commit stamps everything (the newest debian/changelog entry's, outside a clone).
#   scripts/build-deb.sh [--source-only] [OUTPUT-DIR]
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
root=$velmora_root
source_only=false
[ "${1:-}" != --source-only ] || { source_only=true; shift; }
out=$(realpath -m "${1:-$root/build/debian}")

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
upstream=${version%-*}
velmora_source_date_epoch
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=$(nproc)}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/velmora-$upstream
velmora_copy_tree "$tree"
# Modes as git records them (executable or not), whatever the umask of the checkout or build.
chmod -R u+rwX,go+rX,go-w "$tree"

# The upstream tarball is the tree without debian/, packed the same way every time.
tar -C "$work" --exclude="velmora-$upstream/debian" --sort=name --mtime="@$SOURCE_DATE_EPOCH" \
    --owner=0 --group=0 --numeric-owner --mode=go=rX,u+rw,a-s -cf - "velmora-$upstream" |
    xz -9 -T1 >"$work/velmora_$upstream.orig.tar.xz"

(cd "$tree" && dpkg-buildpackage -S -us -uc)
if ! $source_only; then
    dpkg-source -x "$work/velmora_$version.dsc" "$work/unpacked" >/dev/null
    (cd "$work/unpacked" && dpkg-buildpackage -b -us -uc)
fi

mkdir -p "$out"
rm -f "$out"/velmora[_-]*
cp "$work"/velmora_"$upstream".orig.tar.xz "$work"/velmora_"$version".debian.tar.xz \
    "$work"/velmora_"$version".dsc "$work"/velmora_"$version"_*.buildinfo \
    "$work"/velmora_"$version"_*.changes "$out"/
$source_only || cp "$work"/velmora_"$version"_*.deb "$work"/velmora-dbgsym_"$version"_*.deb "$out"/
"$root/scripts/write-checksums.sh" "$out"
ls -1 "$out"

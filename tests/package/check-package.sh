#!/usr/bin/env bash
# The built .deb: its control fields, that it carries everything a user expects, and lintian
# without errors or warnings.
set -euo pipefail
package_dir=$1
version=$2

debs=("$package_dir"/velmora_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "no velmora_${version}_*.deb in $package_dir"; exit 1; }
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velmora ] || { echo "Package: $(field Package)"; exit 1; }
[ "$(field Version)" = "$version" ] || { echo "Version: $(field Version)"; exit 1; }
[ "$(field Section)" = utils ] || { echo "Section: $(field Section)"; exit 1; }
for name in Maintainer Homepage Description Depends; do
    [ -n "$(field "$name")" ] || { echo "no $name field"; exit 1; }
done
# Computed from the binaries: the C library and Qt at least (libsodium and the C++ runtime may be
# linked in statically).
for library in libc6 libqt6widgets6; do
    field Depends | grep -q "$library" || { echo "Depends lacks $library: $(field Depends)"; exit 1; }
done

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|')
for path in /usr/bin/velmora /usr/bin/velmora-cli \
    /usr/share/applications/io.velmora.Velmora.desktop \
    /usr/share/metainfo/io.velmora.Velmora.metainfo.xml \
    /usr/share/icons/hicolor/48x48/apps/velmora.png \
    /usr/share/icons/hicolor/scalable/apps/velmora.svg \
    /usr/share/man/man1/velmora.1.gz /usr/share/man/man1/velmora-cli.1.gz \
    /usr/share/bash-completion/completions/velmora-cli \
    /usr/share/zsh/vendor-completions/_velmora-cli \
    /usr/share/fish/vendor_completions.d/velmora-cli.fish \
    /usr/share/doc/velmora/copyright /usr/share/doc/velmora/changelog.gz; do
    grep -qxF "$path" <<<"$contents" || { echo "the package lacks $path"; exit 1; }
done

# Every override in the package must say why on the line above it.
overrides=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/lintian/overrides/velmora 2>/dev/null || true)
if [ -n "$overrides" ]; then
    awk '!/^#/ && NF && prev !~ /^#/ { print "override without a reason: " $0; bad = 1 }
         { prev = $0 } END { exit bad }' <<<"$overrides"
fi

lintian --fail-on error,warning --tag-display-limit 0 "$deb"
echo "package $(basename "$deb") is complete and lintian-clean"

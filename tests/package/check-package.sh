#!/usr/bin/env bash
# The packages that scripts/build-deb.sh made: the binary package's control fields (Built-Using
# among them), that it carries everything a user expects, its debug symbols beside it, and
# lintian on the .deb, the .dsc and the .changes without errors or warnings.
set -euo pipefail
package_dir=$1
version=$2
upstream_version=${version%-*}

only() {
    local matches=("$package_dir"/$1)
    [ ${#matches[@]} -eq 1 ] && [ -f "${matches[0]}" ] || { echo "no single $1 in $package_dir" >&2; exit 1; }
    echo "${matches[0]}"
}
deb=$(only "velmora_${version}_*.deb")
dbgsym=$(only "velmora-dbgsym_${version}_*.deb")
dsc=$(only "velmora_${version}.dsc")
only "velmora_${upstream_version}.orig.tar.xz" >/dev/null
changes=("$package_dir"/velmora_"$version"_*.changes)

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velmora ] || { echo "Package: $(field Package)"; exit 1; }
[ "$(field Version)" = "$version" ] || { echo "Version: $(field Version)"; exit 1; }
[ "$(field Section)" = utils ] || { echo "Section: $(field Section)"; exit 1; }
for name in Maintainer Homepage Description Depends; do
    [ -n "$(field "$name")" ] || { echo "no $name field"; exit 1; }
done
# Computed from the binaries: the C library and Qt at least.
for library in libc6 libqt6widgets6; do
    field Depends | grep -q "$library" || { echo "Depends lacks $library: $(field Depends)"; exit 1; }
done
# The face the window is laid out for comes with the package that holds the file it loads.
face=$(grep -o '"/usr/share/wine/fonts/[a-z]*\.ttf"' "$(dirname "$0")/../../src/platform/WindowFont.cpp" | tr -d '"')
face_package=$(dpkg-query -S "$face" | cut -d: -f1)
field Recommends | grep -qE "(^|, )$face_package(\$|,| )" ||
    { echo "Recommends lacks $face_package, which holds $face: $(field Recommends)"; exit 1; }
# What velmora-cli carries statically, with the exact versions of the sources installed here.
# (libsodium is not among them: on Linux velmora-cli draws from getrandom and keeps its secrets
# in memory of its own, and the window links the shared library, which Depends names.)
for source in glibc; do
    expected="$source (= $(dpkg-query -W -f='${source:Version}' "$(dpkg-query -S "/usr/lib/x86_64-linux-gnu/$([ $source = glibc ] && echo libc.a || echo libsodium.a)" | cut -d: -f1)"))"
    field Built-Using | grep -qF "$expected" ||
        { echo "Built-Using lacks $expected: $(field Built-Using)"; exit 1; }
done
field Built-Using | grep -qE '(^|, )gcc-[0-9]+ \(= ' ||
    { echo "Built-Using lacks the GCC runtime: $(field Built-Using)"; exit 1; }
[ "$(dpkg-deb -f "$dbgsym" Package)" = velmora-dbgsym ] || { echo "$dbgsym is not velmora-dbgsym"; exit 1; }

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
    /usr/share/doc/velmora/copyright /usr/share/doc/velmora/changelog.Debian.gz; do
    grep -qxF "$path" <<<"$contents" || { echo "the package lacks $path"; exit 1; }
done

# Every override in the package must say why on the line above it.
overrides=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/lintian/overrides/velmora 2>/dev/null || true)
if [ -n "$overrides" ]; then
    awk '!/^#/ && NF && prev !~ /^#/ { print "override without a reason: " $0; bad = 1 }
         { prev = $0 } END { exit bad }' <<<"$overrides"
fi

lintian --pedantic --info --fail-on error,warning --tag-display-limit 0 "$deb" "$dsc" "${changes[@]}"
echo "packages of velmora $version are complete and lintian-clean"

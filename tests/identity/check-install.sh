#!/usr/bin/env bash
# Installs the build into a staging prefix and checks that a desktop would find a valid
# launcher entry, valid AppStream metadata and the icon at every size, and that the manual
# pages render without a warning.
set -euo pipefail
build_dir=$1
version=$2
# The languages of the window, which the launcher and the metadata speak too.
languages=("${@:3}")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

cmake --install "$build_dir" --prefix "$stage/usr" >/dev/null
share=$stage/usr/share

test -x "$stage/usr/bin/velmora"
desktop-file-validate "$share/applications/io.velmora.Velmora.desktop"
appstreamcli validate --pedantic --no-net "$share/metainfo/io.velmora.Velmora.metainfo.xml"
for size in 16 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x${size}/apps/velmora.png
    actual=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$icon")
    [ "$actual" = "${size}x${size}" ] || { echo "$icon is $actual"; exit 1; }
done
test -s "$share/icons/hicolor/scalable/apps/velmora.svg"
grep -qx 'Name=Velmora' "$share/applications/io.velmora.Velmora.desktop"
grep -qx 'Comment=Generate random password' "$share/applications/io.velmora.Velmora.desktop"
grep -qF "<release version=\"$version\"" "$share/metainfo/io.velmora.Velmora.metainfo.xml"
for language in "${languages[@]}"; do
    for key in Name GenericName Comment Keywords; do
        grep -q "^$key\[$language\]=." "$share/applications/io.velmora.Velmora.desktop" ||
            { echo "the desktop entry has no $key[$language]"; exit 1; }
    done
    for element in summary p; do
        [ "$(grep -c "<$element xml:lang=\"$language\">" \
            "$share/metainfo/io.velmora.Velmora.metainfo.xml")" -ge 1 ] ||
            { echo "the metadata has no $element in $language"; exit 1; }
    done
    [ "$(grep -c "<p xml:lang=\"$language\">" "$share/metainfo/io.velmora.Velmora.metainfo.xml")" \
        -eq "$(grep -c '<p>' "$share/metainfo/io.velmora.Velmora.metainfo.xml")" ] ||
        { echo "the metadata's description is not whole in $language"; exit 1; }
done

for page in velmora velmora-cli; do
    file=$share/man/man1/$page.1.gz
    test -s "$file"
    warnings=$( { LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings=w -E UTF-8 -l -Tutf8 -Z "$file" >/dev/null; } 2>&1)
    [ -z "$warnings" ] || { echo "man -l $page:"; echo "$warnings"; exit 1; }
    # groff by itself, with the preprocessors the page names on its first line, as man runs
    # them ('\" t: tbl); groff 1.23 warns of a table that tbl did not see.
    preprocessors=()
    [[ $(zcat "$file" | sed -n 1p) != "'\\\" "*t* ]] || preprocessors=(-t)
    warnings=$(zcat "$file" | groff "${preprocessors[@]}" -ww -man -Tutf8 -z 2>&1)
    [ -z "$warnings" ] || { echo "groff -ww $page:"; echo "$warnings"; exit 1; }
done
echo "install tree is valid"

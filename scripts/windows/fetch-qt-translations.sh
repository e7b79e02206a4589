#!/usr/bin/env bash
# Qt's own catalogues (its dialogs' and buttons' texts) for the window's languages: Debian 13's
# qt6-translations-l10n of the Qt release RELEASE, its compiled qtbase_<language>.qm files,
# fetched with the apt of the Debian 13 tree TREE that holds Qt's tools (Debian's archive serves
# the binary package where its source is not always to be had). Unpacked once into
# FOLDER/translations, with the package's version in FOLDER/version; the build puts them into
# velmora.exe.
#   scripts/windows/fetch-qt-translations.sh FOLDER TREE RELEASE
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 FOLDER TREE RELEASE" >&2; exit 2; }
folder=$1 tree=$2 release=$3
[ ! -e "$folder/.complete" ] || exit 0

rm -rf "$folder" && mkdir -p "$folder/deb"
(cd "$folder/deb" && apt-get -qq -o Dir="$tree" download qt6-translations-l10n) \
    >"$folder.log" 2>&1 || { tail -20 "$folder.log" >&2; exit 1; }
deb=$(ls "$folder"/deb/*.deb)
dpkg-deb -f "$deb" Version >"$folder/version"
case "$(cat "$folder/version")" in
    "$release"-*|"$release"+*) ;;
    *) echo "$0: Debian 13 has Qt's translations $(cat "$folder/version"), not $release" >&2
       exit 1 ;;
esac
mkdir "$folder/translations"
dpkg-deb --fsys-tarfile "$deb" |
    tar -x -C "$folder/translations" --strip-components=5 \
        --wildcards './usr/share/qt6/translations/qtbase_*.qm'
rm -rf "$folder/deb" "$folder.log"
touch "$folder/.complete"

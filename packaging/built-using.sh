#!/usr/bin/env bash
# The Built-Using value of the package: the Debian source package and exact version of every
# static library the link maps show going into the programs, as dpkg knows them.
set -euo pipefail
here=$(dirname "$0")

mapfile -t archives < <("$here"/linked-archives.sh "$@")
[ ${#archives[@]} -gt 0 ] || { echo "the link maps name no static library" >&2; exit 1; }
# One query for all paths: dpkg reads its file lists once.
owners=$(dpkg-query -S "${archives[@]}") || { echo "not every static library belongs to a package" >&2; exit 1; }
mapfile -t packages < <(sed 's/: .*//; s/, /\n/g' <<<"$owners" | sort -u)
dpkg-query -W -f='${source:Package} (= ${source:Version})\n' "${packages[@]}" |
    sort -u | paste -sd, | sed 's/,/, /g'

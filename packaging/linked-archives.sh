#!/usr/bin/env bash
# Prints the static archives and objects from outside the build that the linker really took
# into a program, read from the link maps that ld wrote (-Map): one resolved path per line,
# sorted. Libraries of our own are named by relative paths in the map and are left out.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 LINK-MAP..." >&2; exit 2; }

for map in "$@"; do
    [ -s "$map" ] || { echo "no link map at $map" >&2; exit 1; }
    # Members pulled out of archives are listed first, each on a line of its own as
    # "archive(member)"; loose objects (start files) are LOAD lines.
    awk '
        /^Archive member included/ { members = 1; next }
        /^(Discarded input sections|Memory Configuration|Allocating common symbols)/ { members = 0 }
        members && /^\// { sub(/\(.*$/, ""); print; next }
        /^LOAD \// && $2 ~ /\.(o|obj)$/ { print $2 }
    ' "$map"
done | sort -u | while read -r path; do
    realpath -e "$path"
done | sort -u

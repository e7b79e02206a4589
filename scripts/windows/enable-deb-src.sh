#!/usr/bin/env bash
# Lets apt-get fetch Debian's source packages: a deb-src entry beside the machine's own.
#
#   enable-deb-src.sh          the sources of this machine's release
#   enable-deb-src.sh SUITE    the sources of another release (trixie), for the Qt built for
#                              Windows; deb-src alone, so apt never installs its binaries here
set -euo pipefail
this=$(. /etc/os-release && echo "$VERSION_CODENAME")
suite=${1:-$this}
list=/etc/apt/sources.list.d/velmora-deb-src-$suite.sources
# The entry written by earlier versions of this script, for this machine's release.
[ "$suite" = "$this" ] && [ -e /etc/apt/sources.list.d/velmora-deb-src.sources ] && exit 0
[ -e "$list" ] && exit 0
if [ "$suite" = "$this" ] && grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list \
        /etc/apt/sources.list.d/debian.sources; then
    exit 0
fi
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
uris=$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
[ -n "$uris" ] || uris=$(awk '$1 == "deb" {print $2; exit}' /etc/apt/sources.list)
security=${uris%/debian}/debian-security
"${sudo[@]}" tee "$list" >/dev/null <<SOURCES
Types: deb-src
URIs: $uris
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: $security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
"${sudo[@]}" apt-get update -qq

#!/usr/bin/env bash
# libsodium for Windows, static, from Debian's source package of the version this machine has:
# built once into the cache folder CACHE, in a prefix keyed by that version and our configure
# options, and reused from there. Prints that prefix.
#   scripts/windows/build-sodium.sh CACHE
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../lib.sh"
cache=${1:?usage: $0 CACHE}
# Only the prefix goes to standard output.
exec 3>&1 1>&2

version=$(dpkg-query -W -f='${source:Version}' libsodium-dev)
options=(--host=x86_64-w64-mingw32 --disable-shared --enable-static --with-pic
         --disable-dependency-tracking)
prefix=$cache/libsodium-$version-$(velmora_cache_key "${options[@]}")
if [ ! -e "$prefix/.complete" ]; then
    velmora_step "libsodium $version for Windows (once)"
    mkdir -p "$cache"
    work=$(mktemp -d "$cache/libsodium-build.XXXXXX")
    velmora_fetch_source libsodium "$version" "$cache/src" "$work/src"
    (cd "$work/src" && ./autogen.sh -s >/dev/null 2>&1 &&
        CC=x86_64-w64-mingw32-gcc-posix CFLAGS="-O2" ./configure "${options[@]}" \
            --prefix="$prefix" >/dev/null &&
        make -j"$(nproc)" >/dev/null && make install >/dev/null)
    rm -rf "$work"
    touch "$prefix/.complete"
fi
printf '%s\n' "$prefix" >&3

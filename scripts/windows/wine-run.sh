#!/usr/bin/env bash
# Runs a Windows program under 64-bit Wine in a prefix of our own, quietly; CTest uses it as
# the emulator of the cross-built tests. --prepare makes the prefix once.
set -euo pipefail
export WINEPREFIX=${VELMORA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora/wine64-prefix}
export WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
if [ "${1:-}" = --prepare ]; then
    [ -e "$WINEPREFIX/system.reg" ] || "$wine" wineboot -i >/dev/null 2>&1
    /usr/lib/wine/wineserver64 -w 2>/dev/null || true
    exit 0
fi
exec "$wine" "$@"

#!/usr/bin/env bash
# Runs a Windows program under 64-bit Wine in a prefix of our own, quietly; CTest uses it as
# the emulator of the cross-built tests. --prepare makes the prefix once, --wait waits until
# every program in it has ended, --kill ends them all, --prefix prints its folder.
set -euo pipefail
export WINEPREFIX=${VELMORA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora/wine64-prefix}
# VELMORA_DLL_OVERRIDES adds load orders of a test's own (planted-dll.sh).
export WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=${VELMORA_DLL_OVERRIDES:+;$VELMORA_DLL_OVERRIDES}"
wine=/usr/lib/wine/wine64
case "${1:-}" in
    --prepare)
        [ -e "$WINEPREFIX/system.reg" ] || "$wine" wineboot -i >/dev/null 2>&1
        exec /usr/lib/wine/wineserver64 -w ;;
    --wait) exec /usr/lib/wine/wineserver64 -w ;;
    --kill) exec /usr/lib/wine/wineserver64 -k ;;
    --prefix) echo "$WINEPREFIX"; exit 0 ;;
esac
exec "$wine" "$@"

#!/usr/bin/env bash
# velmora-cli's memory as an attacker of the same machine would read it: gcore of a run that
# writes slowly into a pipe, on the plain path and with --each; none of the passwords printed
# after the core may be found in it, as text or as a key that makes them (memory_probe).
# Also: a running velmora-cli and window have a core limit of 0 (/proc/PID/limits).
#
# usage: check-core.sh MEMORY-PROBE VELMORA-CLI [VELMORA]
set -uo pipefail
probe=$1 cli=$2 window=${3:-}
if ! command -v gcore >/dev/null; then
    echo "SKIP: gdb (gcore) is missing; scripts/setup-debian.sh test installs it"
    exit 77
fi

status=0
core_limit() { # prints the soft and hard core limit of process $1
    awk '/^Max core file size/ { print $5, $6 }' "/proc/$1/limits"
}
limit_is_zero() { # name pid
    local limit
    limit=$(core_limit "$2")
    if [ "$limit" = "0 0" ]; then
        echo "ok: $1 runs with a core limit of 0"
    else
        echo "FAIL: $1 runs with a core limit of '$limit', not 0"
        status=1
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/pipe"
"$cli" -n 100000 >"$work/pipe" &
pid=$!
exec 3<"$work/pipe"
sleep 0.5
limit_is_zero velmora-cli "$pid"
cat <&3 >/dev/null
exec 3<&-
wait "$pid"
if [ -n "$window" ]; then
    QT_QPA_PLATFORM=offscreen "$window" &
    pid=$!
    sleep 2
    limit_is_zero velmora "$pid"
    kill "$pid"
    wait "$pid" 2>/dev/null
fi

for args in "-l -u -d -L 40 -n 5000" "-l -u -d -L 40 -n 5000 --each"; do
    echo "velmora-cli $args:"
    # shellcheck disable=SC2086 # the arguments are words
    "$probe" "$cli" $args
    case $? in
    0) ;;
    77) echo "SKIP: no core could be taken; this test needs root or ptrace allowed"; exit 77 ;;
    *) status=1 ;;
    esac
done
exit $status

#!/usr/bin/env bash
# Every command in the EXAMPLES of velmora-cli(1) runs and succeeds: the velmora-cli part of
# each, in an empty folder, with a few words on standard input for an example that reads them.
set -euo pipefail
cli=$1
page=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

examples=$(awk '/^# EXAMPLES/ { on = 1; next } /^# / { on = 0 } on' "$page" |
    grep -oE 'velmora-cli( .*)?$' | sed 's/ | .*//')
[ "$(wc -l <<<"$examples")" -ge 10 ] || { echo "fewer than ten examples in $page" >&2; exit 1; }

failed=0
while IFS= read -r example; do
    if ! output=$(printf 'apple\npear\nplum\nfig\n' |
        eval "\"\$cli\" ${example#velmora-cli}" 2>&1 >/dev/null); then
        echo "failed: $example" >&2
        echo "$output" >&2
        failed=1
    fi
done <<<"$examples"
[ "$failed" = 0 ]
echo "$(wc -l <<<"$examples") examples run"

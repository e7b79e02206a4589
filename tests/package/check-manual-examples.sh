#!/usr/bin/env bash
# Every command in the EXAMPLES of velmora-cli(1) runs as printed, pipes and all, and succeeds:
# in an empty folder, with the program under test first on PATH, in a D-Bus session of its own
# with a throwaway keyring for the example that stores a secret. The packages the page names
# for its examples come with the test profile of scripts/setup-debian.sh.
set -euo pipefail
cli=$(realpath "$1")
page=$2

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The lines of the EXAMPLES section's code blocks.
examples=$(awk '/^# EXAMPLES/ { on = 1; next } /^# / { on = 0 }
                on && /^```/ { block = !block; next } on && block' "$page")
[ "$(wc -l <<<"$examples")" -ge 10 ] || { echo "fewer than ten examples in $page" >&2; exit 1; }

mkdir -p "$work/bin" "$work/home" "$work/folder"
mkdir -m 700 "$work/runtime"
ln -s "$cli" "$work/bin/velmora-cli"
export PATH="$work/bin:$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
unset XDG_DATA_HOME XDG_CONFIG_HOME
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
printf 'throwaway' | gnome-keyring-daemon --foreground --unlock --components=secrets \
    >"$work/keyring.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null |
        grep -q 'boolean true' && break
    sleep 0.1
done

cd "$work/folder"
failed=0
while IFS= read -r example; do
    if ! output=$(bash -o pipefail -c "$example" 2>&1 </dev/null >/dev/null); then
        echo "failed: $example" >&2
        echo "$output" >&2
        failed=1
    fi
done <<<"$examples"

# The secret store got one password of the default 20 characters, without a line end.
stored=$(secret-tool lookup service mail)
if [ "${#stored}" -ne 20 ] || [ "$(secret-tool lookup service mail | wc -l)" -ne 0 ]; then
    echo "the secret store holds '${stored//?/*}' (${#stored} characters)" >&2
    failed=1
fi
[ "$failed" = 0 ]
echo "$(wc -l <<<"$examples") examples run"

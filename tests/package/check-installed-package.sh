#!/usr/bin/env bash
# Installs the built .deb on this machine with apt-get, checks what a user gets, and removes it
# again. The package is removed on every way out, a failed check included, so the machine is
# left as it was. Needs root or password-less sudo; skipped (77) if velmora is installed already.
set -euo pipefail
package_dir=$1
version=$2
source "$(dirname "$0")/../../scripts/xvfb.sh"

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo -n)
apt_get() { DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -y -q "$@"; }
package_present() {
    local status
    status=$(dpkg-query -W -f='${db:Status-Status}' velmora 2>/dev/null || true)
    [ -n "$status" ] && [ "$status" != not-installed ]
}
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

debs=("$package_dir"/velmora_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no velmora_${version}_*.deb in $package_dir"
if package_present; then
    echo "velmora is already installed on this machine; this test leaves it alone"
    exit 77
fi

work=$(mktemp -d)
program_pid=
cleanup() {
    local status=$?
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    [ -z "${XVFB_PID:-}" ] || kill "$XVFB_PID" 2>/dev/null || true
    if package_present; then
        echo "removing velmora after a failed check"
        apt_get remove velmora >/dev/null || status=1
        ! package_present || "${sudo[@]}" dpkg --purge velmora || status=1
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# apt reads a local package as its own unprivileged user: give it a copy it can reach.
chmod 755 "$work"
cp "${debs[0]}" "$work/"
chmod 644 "$work"/*.deb
cd "$work"
apt_get install ./velmora_"$version"_*.deb >apt.log 2>&1 || { cat apt.log; fail "apt-get install"; }

[ "$(/usr/bin/velmora-cli --version)" = "velmora-cli $version" ] ||
    fail "velmora-cli --version says: $(/usr/bin/velmora-cli --version)"

# The installed program on a virtual X display: its window must appear and stay up.
start_xvfb 1024x768x24 /dev/null || fail "Xvfb did not start"
display=$DISPLAY
mkdir -m 700 "$work/runtime"
env -u QT_QPA_PLATFORM DISPLAY="$display" XDG_RUNTIME_DIR="$work/runtime" /usr/bin/velmora \
    >velmora.log 2>&1 &
program_pid=$!
DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name '^Velmora$' >/dev/null ||
    { cat velmora.log; fail "the window of the installed velmora did not appear"; }
kill -0 "$program_pid" 2>/dev/null || { cat velmora.log; fail "velmora stopped after showing its window"; }
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=

desktop-file-validate /usr/share/applications/io.velmora.Velmora.desktop ||
    fail "desktop-file-validate"
[ "$(man -w velmora-cli)" = /usr/share/man/man1/velmora-cli.1.gz ] ||
    fail "man -w velmora-cli finds: $(man -w velmora-cli 2>&1)"
[ "$(man -w velmora)" = /usr/share/man/man1/velmora.1.gz ] ||
    fail "man -w velmora finds: $(man -w velmora 2>&1)"

# Tab after "velmora-cli --le" in an interactive bash, with the completion loaded the way
# bash-completion loads it on first use: from its completions folder.
offered=$(bash --norc --noprofile -i -c '
    source /usr/share/bash-completion/bash_completion
    _completion_loader velmora-cli
    registered=$(complete -p velmora-cli) || exit 1
    function=${registered#*-F }
    function=${function%% *}
    COMP_LINE="velmora-cli --le"
    COMP_POINT=${#COMP_LINE}
    COMP_WORDS=(velmora-cli --le)
    COMP_CWORD=1
    "$function" velmora-cli --le velmora-cli
    printf "%s\n" "${COMPREPLY[@]}"' 2>bash.log) || { cat bash.log; fail "bash completion"; }
[ "$offered" = --length ] || fail "bash completion offers '$offered' for velmora-cli --le"

packaged=$(dpkg-deb -c velmora_"$version"_*.deb | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./|/|')
apt_get remove velmora >apt.log 2>&1 || { cat apt.log; fail "apt-get remove"; }
if listed=$(dpkg -L velmora 2>/dev/null) && [ -n "$listed" ]; then
    fail "dpkg -L still lists files of velmora:"$'\n'"$listed"
fi
while read -r path; do
    [ ! -e "$path" ] || fail "$path is left after removal"
done <<<"$packaged"
# /usr/local is the administrator's own; the package manager never writes there.
left=$(find /usr -path /usr/local -prune -o -iname '*velmora*' -print)
[ -z "$left" ] || fail "files of ours are left in /usr:"$'\n'"$left"

echo "installed, checked and removed velmora $version"

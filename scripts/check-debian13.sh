#!/usr/bin/env bash
# Builds and tests Velmora on Debian 13 (trixie) from this machine: makes a fresh trixie system
# in a folder with debootstrap, copies the tree into it and runs there, as root, what the test
# command runs first: the set-up of its packages, the build with warnings as errors, the format
# check and every test, the Debian package for trixie included. The sanitizer build, the
# Windows build and the reproducibility check are left to the machine's own release: they
# would double the time, and what they look at does not depend on the release.
# The system is removed afterwards, whatever the outcome; the test log is kept in
# build/debian13/. Downloads are kept in ~/.cache/velmora/debian13, so that the next run
# fetches only what changed. Needs root (sudo is used otherwise) and Debian's archive.
#   scripts/check-debian13.sh
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
root=$velmora_root
release=trixie

# Inside the new system, in its copy of the tree.
if [ "${1:-}" = --tests ]; then
    velmora_test_release
    exit
fi

# In mount and process namespaces of its own (see below): what is mounted here and every
# process started in the system go away with the namespace, however the run ends. This shell
# is the namespace's first process, which reaps the daemons that the tests leave behind.
if [ "${1:-}" = --chroot ]; then
    system=$2 cache=$3
    mount -t proc proc "$system/proc"
    mount -t sysfs sysfs "$system/sys"
    # The machine's devices, with terminals and shared memory of the system's own (Xvfb, D-Bus
    # and Qt use both).
    mount --bind /dev "$system/dev"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$system/dev/pts"
    mount -t tmpfs -o mode=1777 shm "$system/dev/shm"
    mkdir -p "$cache/apt/partial"
    mount --bind "$cache/apt" "$system/var/cache/apt/archives"
    status=0
    chroot "$system" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        LANG=C.UTF-8 TERM="${TERM:-dumb}" bash /src/velmora/scripts/check-debian13.sh --tests ||
        status=$?
    # Packages that the archive no longer has leave the cache.
    chroot "$system" apt-get autoclean -qq || true
    exit "$status"
fi

if [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = "$release" ]; then
    echo "Debian 13: this machine runs it; the tests ran here"
    exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi

"$root/scripts/setup-debian.sh" debian13
cache=$(velmora_cache debian13)
mkdir -p "$cache/debootstrap"
# The mirror this machine's apt uses for its own release, else Debian's own.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
mirror=$(apt-get indextargets --format '$(RELEASE) $(REPO_URI)' 'Identifier: Packages' |
    awk -v release="$codename" '$1 == release { print $2; exit }')
mirror=${mirror:-http://deb.debian.org/debian/}

system=$(mktemp -d "${TMPDIR:-/var/tmp}/velmora-debian13.XXXXXX")
logs=$root/build/debian13
cleanup() {
    cp "$system"/src/velmora/build/release/Testing/Temporary/LastTest.log "$logs/" 2>/dev/null || true
    # Nothing is mounted under $system out here: the mounts live in the namespace, gone with it.
    rm -rf --one-file-system "$system"
}
trap cleanup EXIT
chmod 755 "$system"

started=$SECONDS
echo "Debian 13: a new $release system from $mirror in $system"
mkdir -p "$logs"
debootstrap --variant=minbase --cache-dir="$cache/debootstrap" "$release" "$system" "$mirror" \
    >"$logs/debootstrap.log" 2>&1 || { tail -n 30 "$logs/debootstrap.log" >&2; exit 1; }
cp /etc/resolv.conf "$system/etc/resolv.conf"
# Packages installed there start no services, and dpkg does not wait for each file to reach
# the disk: a system that is thrown away needs neither, and both cost minutes.
printf '#!/bin/sh\nexit 101\n' >"$system/usr/sbin/policy-rc.d"
chmod 755 "$system/usr/sbin/policy-rc.d"
echo force-unsafe-io >"$system/etc/dpkg/dpkg.cfg.d/velmora-unsafe-io"
velmora_copy_tree "$system/src/velmora"
echo "Debian 13: system ready after $((SECONDS - started)) s"

status=0
unshare --mount --pid --fork --kill-child -- "$root/scripts/check-debian13.sh" --chroot \
    "$system" "$cache" || status=$?
echo "Debian 13: $( ((status == 0)) && echo passed || echo "FAILED ($status)") after $((SECONDS - started)) s"
exit "$status"

#!/usr/bin/env bash
# Builds every published file twice, from two copies of this tree, and compares them byte for
# byte. The two builds run in different folders, one after the other, with a different umask,
# locale and time zone, and (when run as root) the second as a throwaway user of its own.
# Prints one line per file, identical or differs, with diffoscope's report for each that
# differs (whole reports in build/reproducible/), and exits non-zero on any difference.
#
#   scripts/check-reproducible.sh [--linux] [--windows]
#
# Linux: velmora and velmora-cli, the Debian packages (and the source package where the tree
# has debian/). Windows: velmora-cli.exe always, and velmora.exe, the zip and both installers
# (.exe and .msi) when the static Qt for Windows is cached (as scripts/build-windows.sh
# --cached-qt). Both by default. Everything is dated with SOURCE_DATE_EPOCH, or the last
# commit's time when unset.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
root=$velmora_root

# The build itself, run by the copy of this script inside each copy of the tree, under that
# build's conditions: `--build linux|windows OUT` leaves the published files in OUT.
build_linux() {
    local out=$1
    if [ -e debian/control ]; then
        linux_package "$out"
    else
        local build=$PWD/build/bench
        cmake --preset bench >/dev/null
        cmake --build "$build" --parallel "$(nproc)" >/dev/null
        cp "$build/src/velmora" "$build/src/cli/velmora-cli" "$out/"
        cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build/package" >/dev/null
        cp "$build"/package/velmora_*.deb "$out/"
    fi
    scripts/write-checksums.sh "$out"
}

# The Debian packages, built the Debian way: the source package, then the program and its
# debug symbols from it; and the programs as the package installs them. The .buildinfo and
# .changes files are left out: they record when, where and in what environment the packages
# were built, which is what they are for.
linux_package() {
    local out=$1
    scripts/build-deb.sh "$out/debian" >"$out.log" 2>&1 || { tail -40 "$out.log" >&2; return 1; }
    cp "$out"/debian/*.deb "$out"/debian/*.dsc "$out"/debian/*.tar.* "$out/"
    rm -rf "$out/debian"
    local deb program
    deb=$(ls "$out"/velmora_*.deb)
    for program in velmora velmora-cli; do
        dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./usr/bin/$program" >"$out/$program"
    done
}

build_windows() {
    local out=$1
    scripts/build-windows.sh --cached-qt --no-tests >"$out.log" 2>&1 ||
        { tail -40 "$out.log" >&2; return 1; }
    cp build/windows/dist/* "$out/"
}

run_build() {
    local which=$1 kind=$2
    local started=$SECONDS status=0
    if [ "$which" = one ]; then
        (umask 022 && cd "$one/velmora" &&
            env -i PATH="$PATH" HOME="$HOME" XDG_CACHE_HOME="${XDG_CACHE_HOME:-$HOME/.cache}" \
                USER="$(id -un)" LOGNAME="$(id -un)" TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8 \
                SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" TMPDIR="$one" \
                bash scripts/check-reproducible.sh --build "$kind" "$one/$kind") ||
            status=$?
    else
        local name=${user:-$(id -un)}
        (umask 077 && cd "$two/velmora" &&
            "${as_two[@]}" env -i PATH="$PATH" HOME="$two/home" XDG_CACHE_HOME="$two/home/.cache" \
                USER="$name" LOGNAME="$name" TZ=LINT-14 LANG=POSIX LC_ALL=POSIX \
                SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" TMPDIR="$two" \
                bash scripts/check-reproducible.sh --build "$kind" "$two/$kind") ||
            status=$?
    fi
    echo "build $which, $kind: $((SECONDS - started)) s"
    return $status
}

compare() {
    local kind=$1 name
    local names
    names=$( (ls -1 "$one/$kind" "$two/$kind" 2>/dev/null || true) | grep -v -e '^$' -e ':$' \
        -e '^SHA256SUMS$' | sort -u)
    for name in $names; do
        local a=$one/$kind/$name b=$two/$kind/$name
        if [ -f "$a" ] && [ -f "$b" ] && cmp -s "$a" "$b"; then
            printf 'identical  %s  %s\n' "$(sha256sum <"$a" | cut -c1-64)" "$name"
            continue
        fi
        differ=1
        if [ ! -f "$a" ] || [ ! -f "$b" ]; then
            printf 'differs    %s: made by one build only\n' "$name"
            continue
        fi
        printf 'differs    %s\n    one: %s\n    two: %s\n' "$name" \
            "$(sha256sum <"$a" | cut -c1-64)" "$(sha256sum <"$b" | cut -c1-64)"
        timeout 900 diffoscope --no-progress --text "$reports/$name.diffoscope.txt" \
            "$a" "$b" >/dev/null 2>&1 || true
        head -n 60 "$reports/$name.diffoscope.txt" | sed 's/^/    /'
        echo "    (whole report: build/reproducible/$name.diffoscope.txt)"
    done
    cp "$one/$kind/SHA256SUMS" "$reports/$kind-one.SHA256SUMS" 2>/dev/null || true
    cp "$two/$kind/SHA256SUMS" "$reports/$kind-two.SHA256SUMS" 2>/dev/null || true
}

cleanup() {
    rm -rf "$work"
    if [ -n "$made_user" ]; then userdel "$user" 2>/dev/null || true; fi
}

main() {
    kinds=()
    for arg in "$@"; do
        case "$arg" in
            --linux) kinds+=(linux) ;;
            --windows) kinds+=(windows) ;;
            *) echo "usage: $0 [--linux] [--windows]" >&2; exit 2 ;;
        esac
    done
    [ ${#kinds[@]} -gt 0 ] || kinds=(linux windows)

    cd "$root"
    for kind in "${kinds[@]}"; do
        case "$kind" in
            linux) scripts/setup-debian.sh package ;;
            windows) scripts/setup-debian.sh windows ;;
        esac
    done
    scripts/setup-debian.sh reproducible

    velmora_source_date_epoch
    reports=$root/build/reproducible
    rm -rf "$reports"
    mkdir -p "$reports"

    work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-reproducible.XXXXXX")
    chmod 755 "$work"
    user=
    made_user=
    trap cleanup EXIT

    # Build one: here, in a short path, UTC, the C.UTF-8 locale, umask 022, as the caller.
    one=$work/one
    velmora_copy_tree "$one/velmora"

    # Build two: a longer path, 14 hours ahead of UTC, the POSIX locale, umask 077 and, as root,
    # a user of its own with its own copy of the cached Windows libraries.
    two=$work/second-build/tree-of-a-longer-name
    velmora_copy_tree "$two/velmora"
    mkdir -p "$two/home/.cache/velmora/win64"
    cache=$(velmora_cache win64)
    for prefix in "$cache"/libsodium-* "$cache"/qt-*; do
        [ -e "$prefix/.complete" ] || continue
        cp -a "$prefix" "$two/home/.cache/velmora/win64/"
    done
    # The Qt source the cached Qt was built from: the notices read its attributions.
    if compgen -G "$cache/src/qt6-base_*.orig.tar.*" >/dev/null; then
        mkdir -p "$two/home/.cache/velmora/win64/src"
        cp -a "$cache"/src/qt6-base_*.orig.tar.* "$two/home/.cache/velmora/win64/src/"
    fi
    # As another user's would be, the copy is its own prefix: its text files name it, not ours.
    grep -rlIZF "$cache" "$two/home/.cache/velmora/win64" 2>/dev/null |
        xargs -0 -r sed -i "s|$cache|$two/home/.cache/velmora/win64|g"
    as_two=()
    if [ "$(id -u)" -eq 0 ]; then
        user=velmora-rebuild-$$
        if ! id "$user" >/dev/null 2>&1; then
            useradd --system --no-create-home --home-dir "$two/home" --shell /usr/sbin/nologin \
                "$user"
            made_user=1
        fi
        chown -R "$user:" "$work/second-build"
        as_two=(setpriv --reuid="$user" --regid="$user" --init-groups)
    else
        echo "Not root: both builds run as $(id -un)."
    fi

    failed=0
    differ=0
    for kind in "${kinds[@]}"; do
        run_build one "$kind" || { echo "build one, $kind: failed" >&2; failed=1; }
        run_build two "$kind" || { echo "build two, $kind: failed" >&2; failed=1; }
    done
    echo
    for kind in "${kinds[@]}"; do
        echo "== $kind (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
        compare "$kind"
    done
    if [ "$failed" -ne 0 ]; then
        echo "Not checked: a build failed (its messages are above)." >&2
        exit 1
    fi
    if [ "$differ" -ne 0 ]; then
        echo "Not reproducible: the files above differ between the two builds." >&2
        exit 1
    fi
    echo "Every file is identical in both builds."
}

if [ "${1:-}" = --build ]; then
    mkdir -p "$3"
    "build_$2" "$3"
    exit
fi
main "$@"
exit

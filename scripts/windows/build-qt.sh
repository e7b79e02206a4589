#!/usr/bin/env bash
# The static Qt for Windows that velmora.exe links (scripts/windows/qt.sh says which), and the
# Qt tools for this machine that its build runs, each built once into the cache folder CACHE
# and reused from there; what is cached already is left as it is. From Debian 13's qt6-base
# source package with Debian's patches and ours, or, with --qt-source, from your own Qt source
# tree (qtbase) as it stands.
#   scripts/windows/build-qt.sh CACHE [--qt-source DIR]
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/../lib.sh"
# shellcheck source=scripts/windows/qt.sh
source "$velmora_root/scripts/windows/qt.sh"
cache=${1:?usage: $0 CACHE [--qt-source DIR]}
qt_source_dir=
[ "${2:-}" != --qt-source ] || qt_source_dir=$(realpath -e "${3:?--qt-source needs a folder}")
qt_locate "$cache" "$qt_source_dir"
toolchain=$velmora_root/cmake/mingw-w64-x86_64.cmake

# Debian's own patches of its qt6-base source package, in the order of its series, applied to
# the upstream source unpacked in $1: the security fixes of the release are among them. Those
# that only concern how Debian packages it are left out.
apply_debian_patches() {
    local into=$1 debian patch left_out
    debian=$(mktemp -d)
    tar -xf "$cache/src/qt6-base_${qt_version#*:}.debian.tar."* -C "$debian"
    while read -r patch; do
        case "$patch" in ''|'#'*) continue ;; esac
        for left_out in "${debian_packaging_patches[@]}"; do
            [ "$patch" = "$left_out" ] && continue 2
        done
        patch -d "$into" -p1 -s <"$debian/debian/patches/$patch"
    done <"$debian/debian/patches/series"
    rm -rf "$debian"
}

# Qt built and installed in the prefix $1 with the configure options that follow.
build_qt() {
    local prefix=$1 work patch
    shift
    work=$(mktemp -d "$cache/qt-build.XXXXXX")
    if [ -n "$qt_source_dir" ]; then
        ln -s "$qt_source_dir" "$work/src"
    else
        velmora_fetch_source qt6-base "$qt_version" "$cache/src" "$work/src" "$qt_suite"
        apply_debian_patches "$work/src"
        for patch in "${qt_patches[@]}"; do
            patch -d "$work/src" -p1 -s <"$patch"
        done
    fi
    mkdir "$work/build"
    if ! (cd "$work/build" && "$work/src/configure" -prefix "$prefix" "$@") \
        >"$work/configure.log" 2>&1; then
        tail -40 "$work/configure.log" >&2
        exit 1
    fi
    # Qt for Windows finds Debian 13's UI Automation headers before MinGW's own (see
    # scripts/windows/debian13-qt-tools.sh).
    local headers=()
    [ "$prefix" != "$qt_prefix" ] || headers=(env "CPATH=$uia_headers${CPATH:+:$CPATH}")
    "${headers[@]}" cmake --build "$work/build" --parallel "$(nproc)"
    cmake --install "$work/build" >/dev/null
    rm -rf "$work"
    touch "$prefix/.complete"
}

mkdir -p "$cache"
if [ ! -e "$uia_headers/.complete" ]; then
    velmora_step "Debian 13's Qt $qt_release tools and UI Automation headers (once)"
    "$velmora_root/scripts/windows/debian13-qt-tools.sh" "$debian13_tree" "$qt_release"
fi
if [ ! -e "$qt_host_prefix/.complete" ]; then
    if [ -n "$qt_source_dir" ]; then
        velmora_step "Qt tools for this machine, from your source (once)"
        build_qt "$qt_host_prefix" "${qt_host_options[@]}"
    else
        velmora_step "Debian 13's Qt $qt_release tools (once)"
        "$velmora_root/scripts/windows/debian13-qt-tools.sh" "$qt_host_prefix" "$qt_release"
    fi
fi
if [ ! -e "$qt_prefix/.complete" ]; then
    velmora_step "Qt $qt_version for Windows (once; about an hour on 2 cores)"
    build_qt "$qt_prefix" "${qt_options[@]}" -qt-host-path "$qt_host_path" -- \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR="$qt_host_cmake"
fi

# shellcheck shell=bash
# Sourced by the scripts: what more than one of them needs. Sets velmora_root to the top of
# the tree this file belongs to.
velmora_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# A heading for the next step of a long run, with the seconds since the run began (kept in the
# environment, so that the scripts a run calls count from the same start).
velmora_step() {
    export VELMORA_STARTED=${VELMORA_STARTED:-$(date +%s)}
    printf '\n== %s (%d s)\n' "$*" $(($(date +%s) - VELMORA_STARTED))
}

# The folder of ours under the user's cache: $1 in ~/.cache/velmora (or XDG_CACHE_HOME's).
velmora_cache() {
    printf '%s\n' "${XDG_CACHE_HOME:-$HOME/.cache}/velmora/$1"
}

# A short key for a cached build: the start of the SHA-256 of its arguments, one a line (what
# the build was made from and with, so that a change of either makes another folder).
velmora_cache_key() {
    printf '%s\n' "$@" | sha256sum | cut -c1-12
}

# The one time that everything a build writes is dated with: SOURCE_DATE_EPOCH when the caller
# sets it, else the last commit's time, else (a tree unpacked from a tarball) the time of the
# newest debian/changelog entry. Exported; left unset only where none of them is to be had.
velmora_source_date_epoch() {
    local changelog=$velmora_root/debian/changelog
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        SOURCE_DATE_EPOCH=$(git -C "$velmora_root" log -1 --format=%ct 2>/dev/null || true)
    fi
    if [ -z "$SOURCE_DATE_EPOCH" ] && [ -e "$changelog" ] && command -v dpkg-parsechangelog >/dev/null; then
        SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$changelog" -S Timestamp)
    fi
    if [ -n "$SOURCE_DATE_EPOCH" ]; then
        export SOURCE_DATE_EPOCH
    else
        unset SOURCE_DATE_EPOCH
    fi
}

# Prints the files of this tree, NUL-separated and relative to its top: what git tracks plus new
# files it does not ignore, or, without git or outside a clone, everything but build folders.
# shellcheck disable=SC2016 # the inner shell expands $f
velmora_tree_files() {
    (
        cd "$velmora_root" || exit
        if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
            git ls-files -z --cached --others --exclude-standard
        else
            find . -path ./.git -prune -o -path './build*' -prune -o -path './obj-*' -prune \
                -o -type f -printf '%P\0'
        fi | xargs -0 sh -c 'for f; do [ -f "$f" ] && printf "%s\0" "$f"; done' sh
    )
}

# Copies the files of this tree as they stand into the folder $1.
velmora_copy_tree() {
    mkdir -p "$1"
    velmora_tree_files | tar -C "$velmora_root" --null -T - -cf - | tar -C "$1" -xf -
}

# Downloads Debian's source package $1 of version $2 into the folder $3 (kept there for later
# runs), from this release's sources or from those of the release named in $4.
velmora_download_source() {
    local package=$1 version=$2 into=$3 suite=${4:-}
    # shellcheck disable=SC2086 # no suite is no argument
    "$velmora_root/scripts/windows/enable-deb-src.sh" $suite
    mkdir -p "$into"
    (cd "$into" && apt-get source --download-only -qq "$package=$version" >/dev/null)
}

# The upstream tarball of Debian's source package $1 of version $2 in the folder $3, where
# velmora_download_source puts it; nothing when it is not there.
velmora_upstream_tarball() {
    local package=$1 version=$2 folder=$3 upstream
    upstream=${version%-*}
    upstream=${upstream#*:}
    compgen -G "$folder/${package}_$upstream.orig.tar.*" | head -n 1 || true
}

# Debian's source package $1 of version $2, downloaded into the folder $3 and unpacked in $4,
# from this release's sources or from those of the release named in $5.
velmora_fetch_source() {
    local package=$1 version=$2 downloads=$3 into=$4 suite=${5:-}
    velmora_download_source "$package" "$version" "$downloads" "$suite"
    rm -rf "$into" && mkdir -p "$into"
    tar -xf "$(velmora_upstream_tarball "$package" "$version" "$downloads")" -C "$into" \
        --strip-components=1
}

# The first build and all its tests, as the test command runs them first: the set-up of the
# packages, the build with warnings as errors, the format check and every test.
velmora_test_release() {
    "$velmora_root/scripts/setup-debian.sh" test
    (
        cd "$velmora_root" || exit
        cmake --preset release
        cmake --build --preset release --parallel "$(nproc)"
        cmake --build --preset release --target check-format
        ctest --preset release
    )
}

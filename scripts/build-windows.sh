#!/usr/bin/env bash
# Cross-builds Velmora for 64-bit Windows on Debian 12 and tests it under Wine.
#
# libsodium and a minimal static Qt are built once from Debian's own sources into a cache
# outside the tree (${XDG_CACHE_HOME:-~/.cache}/velmora/win64), keyed by their versions and our
# configure options; later runs reuse them. Then velmora.exe and velmora-cli.exe are built as
# single static executables, their tests run under Wine in a virtual X server, and the zip, the
# installer and the Windows Installer package (scripts/windows/build-msi.sh) are made in
# build/windows.
#
#   scripts/build-windows.sh             everything, building Qt first if it is not cached
#   scripts/build-windows.sh --cached-qt the window only if Qt is already cached; velmora-cli
#                                        and its tests always (what CI runs)
#   scripts/build-windows.sh --qt-source DIR
#                                        Qt built from your own Qt source tree (qtbase) instead
#                                        of Debian's, to relink velmora.exe with a modified Qt
# Options that go with either:
#   --no-tests        build the programs and packages alone, without the tests (a release)
#   --sign CERT.pfx   sign both programs and the installers with Authenticode; the password of
#                     the PKCS#12 file is read from the file named by VELMORA_SIGN_PASSWORD_FILE
#                     (none when unset)
#   --gpg-key KEY     sign SHA256SUMS with this OpenPGP key (VELMORA_GPG_KEY does the same)
# The files to publish are gathered in build/windows/dist with their SHA256SUMS.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD

qt_mode=build
qt_source_dir=
tests=ON
sign_cert=
while [ $# -gt 0 ]; do
    case "$1" in
        --cached-qt) qt_mode=cached ;;
        --qt-source) qt_source_dir=$(realpath -e "${2:?--qt-source needs a folder}"); shift ;;
        --no-tests) tests=OFF ;;
        --sign) [ $# -ge 2 ] || { echo "$0: --sign needs a PKCS#12 file" >&2; exit 2; }
                sign_cert=$(realpath "$2"); shift ;;
        --gpg-key) [ $# -ge 2 ] || { echo "$0: --gpg-key needs a key" >&2; exit 2; }
                   export VELMORA_GPG_KEY=$2; shift ;;
        *) echo "usage: $0 [--cached-qt] [--qt-source DIR] [--no-tests] [--sign CERT.pfx]" \
                "[--gpg-key KEY]" >&2
           exit 2 ;;
    esac
    shift
done
# Everything the build writes is dated with the last commit unless the caller says otherwise.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || true)}
[ -n "$SOURCE_DATE_EPOCH" ] && export SOURCE_DATE_EPOCH || unset SOURCE_DATE_EPOCH

started=$SECONDS
step() { printf '\n== %s (%d s)\n' "$*" $((SECONDS - started)); }

step "Debian packages"
scripts/setup-debian.sh windows

cache=${XDG_CACHE_HOME:-$HOME/.cache}/velmora/win64
mkdir -p "$cache"
jobs=$(nproc)
toolchain=$source/cmake/mingw-w64-x86_64.cmake

# Debian's source package of that version, unpacked in $3, from this release's sources or
# from those of the release named in $4.
fetch_source() {
    local package=$1 version=$2 into=$3 suite=${4:-}
    scripts/windows/enable-deb-src.sh $suite
    mkdir -p "$cache/src"
    (cd "$cache/src" && apt-get source --download-only -qq "$package=$version" >/dev/null)
    rm -rf "$into" && mkdir -p "$into"
    local upstream=${version%-*}
    upstream=${upstream#*:}
    tar -xf "$cache/src/${package}_${upstream}.orig.tar."* -C "$into" --strip-components=1
}

# Debian's own patches of that source package, in the order of its series, where $1 is its
# unpacked upstream source: the security fixes of the release are among them. Those that only
# concern how Debian packages it (named in $3 and on) are left out.
apply_debian_patches() {
    local into=$1 version=$2
    shift 2
    local debian
    debian=$(mktemp -d)
    tar -xf "$cache/src/qt6-base_${version#*:}.debian.tar."* -C "$debian"
    local patch
    while read -r patch; do
        case "$patch" in ''|'#'*) continue ;; esac
        for left_out in "$@"; do [ "$patch" = "$left_out" ] && continue 2; done
        patch -d "$into" -p1 -s <"$debian/debian/patches/$patch"
    done <"$debian/debian/patches/series"
    rm -rf "$debian"
}

key() { printf '%s\n' "$@" | sha256sum | cut -c1-12; }

# libsodium, static.
sodium_version=$(dpkg-query -W -f='${source:Version}' libsodium-dev)
sodium_options=(--host=x86_64-w64-mingw32 --disable-shared --enable-static --with-pic
                --disable-dependency-tracking)
sodium_prefix=$cache/libsodium-$sodium_version-$(key "${sodium_options[@]}")
if [ ! -e "$sodium_prefix/.complete" ]; then
    step "libsodium $sodium_version for Windows (once)"
    work=$(mktemp -d "$cache/libsodium-build.XXXXXX")
    fetch_source libsodium "$sodium_version" "$work/src"
    (cd "$work/src" && ./autogen.sh -s >/dev/null 2>&1 &&
        CC=x86_64-w64-mingw32-gcc-posix CFLAGS="-O2" ./configure "${sodium_options[@]}" \
            --prefix="$sodium_prefix" >/dev/null &&
        make -j"$jobs" >/dev/null && make install >/dev/null)
    rm -rf "$work"
    touch "$sodium_prefix/.complete"
fi

# Qt: Core, Gui, Widgets and Test with the windows and offscreen platforms and the style Qt
# uses on Windows, all static, nothing else. Qt 6.8, a long-term-support release, from the
# source package of Debian 13 (trixie): Debian 12's 6.4 has long been out of support.
qt_release=6.8.2
qt_suite=trixie
mapfile -t qt_options < scripts/windows/qt-configure-options
mapfile -t qt_host_options < scripts/windows/qt-host-configure-options
qt_patches=(scripts/windows/qt-patches/*.patch)
[ -e "${qt_patches[0]}" ] || qt_patches=()
# Debian's patches that only serve its own packaging: the plugins Qt links into a static
# program would no longer be found by themselves.
debian_packaging_patches=(enable_skip_plugins.patch)
if [ -n "$qt_source_dir" ]; then
    # Your own Qt, built as it stands (no patches of ours), cached apart from Debian's.
    qt_patches=()
    qt_version=own-$(key "$qt_source_dir")
    qt_attributions=$qt_source_dir
    qt_named="Qt $(sed -n 's/^ *set(QT_REPO_MODULE_VERSION "\(.*\)")/\1/p' "$qt_source_dir/.cmake.conf") (built from your own source)"
else
    # The newest revision of that release in Debian's archive: a security update there is a
    # new revision, and so a new Qt here.
    scripts/windows/enable-deb-src.sh "$qt_suite"
    qt_version=$(apt-cache showsrc qt6-base |
        awk -v release="$qt_release" '$1 == "Version:" && index($2, release "+") == 1 {print $2}' |
        sort -V | tail -n1)
    [ -n "$qt_version" ] || { echo "$0: no qt6-base $qt_release source in Debian $qt_suite" >&2; exit 1; }
    qt_upstream=${qt_version%-*}
    qt_named="qt6-base $qt_version (Debian 13 source)"
    # Our own changes to it are named too, as its licence asks.
    if [ ${#qt_patches[@]} -gt 0 ]; then
        qt_named+=", with Velmora's change $(basename -a "${qt_patches[@]}" | paste -sd' ')"
        qt_named+=" (scripts/windows/qt-patches in Velmora's source)"
    fi
    qt_attributions=$(ls "$cache/src/qt6-base_${qt_upstream#*:}.orig.tar."* 2>/dev/null | head -n1 || true)
fi
# Qt's own build tools (moc, rcc, uic and the rest) must be of the very same version, and
# Debian 12 has them only for 6.4: Debian 13's builds of them are used, in a minimal Debian 13
# tree of their own (scripts/windows/debian13-qt-tools.sh). With your own Qt, they are built from
# your source.
if [ -n "$qt_source_dir" ]; then
    qt_host_prefix=$cache/qt-host-$qt_version-$(key "${qt_host_options[@]}")
    qt_host_path=$qt_host_prefix
    qt_host_cmake=$qt_host_prefix/lib/cmake
else
    qt_host_prefix=$cache/qt-tools-debian13-$qt_release
    qt_host_path=$qt_host_prefix/usr
    qt_host_cmake=$qt_host_path/lib/x86_64-linux-gnu/cmake
fi
qt_prefix=$cache/qt-$qt_version-$(key "${qt_options[@]}" "$(cat /dev/null "${qt_patches[@]}")" \
    "${debian_packaging_patches[@]}")
# Qt built and installed in the prefix $1 with the configure options that follow.
build_qt() {
    local prefix=$1 work
    shift
    work=$(mktemp -d "$cache/qt-build.XXXXXX")
    if [ -n "$qt_source_dir" ]; then
        ln -s "$qt_source_dir" "$work/src"
    else
        fetch_source qt6-base "$qt_version" "$work/src" "$qt_suite"
        apply_debian_patches "$work/src" "$qt_version" "${debian_packaging_patches[@]}"
        for patch in "${qt_patches[@]}"; do
            patch -d "$work/src" -p1 -s < "$patch"
        done
    fi
    mkdir "$work/build"
    (cd "$work/build" && "$work/src/configure" -prefix "$prefix" "$@" >"$work/configure.log" 2>&1 ||
        { tail -40 "$work/configure.log" >&2; exit 1; })
    # Qt for Windows finds Debian 13's UI Automation headers before MinGW's own (see
    # scripts/windows/debian13-qt-tools.sh).
    local headers=()
    [ "$prefix" != "$qt_prefix" ] || headers=(env "CPATH=$uia_headers${CPATH:+:$CPATH}")
    "${headers[@]}" cmake --build "$work/build" --parallel "$jobs"
    cmake --install "$work/build" >/dev/null
    rm -rf "$work"
    touch "$prefix/.complete"
}
# Debian 13's tree also holds the UI Automation headers Qt 6.8 needs, your own Qt too.
debian13_tree=$cache/qt-tools-debian13-$qt_release
uia_headers=$debian13_tree/mingw-w64-uia
if [ "$qt_mode" = build ] && [ ! -e "$qt_prefix/.complete" ]; then
    if [ ! -e "$uia_headers/.complete" ]; then
        step "Debian 13's Qt $qt_release tools and UI Automation headers (once)"
        scripts/windows/debian13-qt-tools.sh "$debian13_tree" "$qt_release"
    fi
    if [ ! -e "$qt_host_prefix/.complete" ]; then
        if [ -n "$qt_source_dir" ]; then
            step "Qt tools for this machine, from your source (once)"
            build_qt "$qt_host_prefix" "${qt_host_options[@]}"
        else
            step "Debian 13's Qt $qt_release tools (once)"
            scripts/windows/debian13-qt-tools.sh "$qt_host_prefix" "$qt_release"
        fi
    fi
    step "Qt $qt_version for Windows (once; about an hour on 2 cores)"
    build_qt "$qt_prefix" "${qt_options[@]}" -qt-host-path "$qt_host_path" -- \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR="$qt_host_cmake"
    [ -n "$qt_source_dir" ] || qt_attributions=$(ls "$cache/src/qt6-base_${qt_upstream#*:}.orig.tar."* | head -n1)
fi

with_qt=OFF
if [ -e "$qt_prefix/.complete" ] && [ -e "$qt_host_prefix/.complete" ]; then
    with_qt=ON
    # A Qt cached without its source beside it (copied from elsewhere): the notices need the
    # attributions of the source it was built from, so that source is fetched again.
    if [ -z "$qt_attributions" ]; then
        mkdir -p "$cache/src"
        (cd "$cache/src" && apt-get source --download-only -qq "qt6-base=$qt_version" >/dev/null)
        qt_attributions=$(ls "$cache/src/qt6-base_${qt_upstream#*:}.orig.tar."* | head -n1)
    fi
    echo "Windows build: velmora.exe and velmora-cli.exe, with Qt from $qt_prefix"
else
    echo "Windows build: velmora-cli.exe only; no cached Qt $qt_version at $qt_prefix"
    echo "(scripts/build-windows.sh without --cached-qt builds it)."
fi

# Qt's own catalogues (its dialogs' and buttons' texts) for the window's languages: Debian 13's
# qt6-translations-l10n of the same Qt release, its compiled qtbase_<language>.qm files, fetched
# with the apt of the Debian 13 tree that holds Qt's tools (Debian's archive serves the binary
# package where its source is not always to be had); the build puts them into velmora.exe.
qt_translations=()
if [ "$with_qt" = ON ]; then
    qt_translations_dir=$cache/qt-translations-$qt_release
    if [ ! -e "$qt_translations_dir/.complete" ]; then
        step "Qt's translations $qt_release (once)"
        rm -rf "$qt_translations_dir" && mkdir -p "$qt_translations_dir/deb"
        (cd "$qt_translations_dir/deb" &&
            apt-get -qq -o Dir="$debian13_tree" download qt6-translations-l10n) \
            >"$qt_translations_dir.log" 2>&1 || { tail -20 "$qt_translations_dir.log" >&2; exit 1; }
        deb=$(ls "$qt_translations_dir"/deb/*.deb)
        dpkg-deb -f "$deb" Version >"$qt_translations_dir/version"
        case "$(cat "$qt_translations_dir/version")" in
            "$qt_release"-*|"$qt_release"+*) ;;
            *) echo "$0: Debian 13 has Qt's translations $(cat "$qt_translations_dir/version")," \
                    "not $qt_release" >&2; exit 1 ;;
        esac
        mkdir "$qt_translations_dir/translations"
        dpkg-deb --fsys-tarfile "$deb" |
            tar -x -C "$qt_translations_dir/translations" --strip-components=5 \
                --wildcards './usr/share/qt6/translations/qtbase_*.qm'
        rm -rf "$qt_translations_dir/deb" "$qt_translations_dir.log"
        touch "$qt_translations_dir/.complete"
    fi
    qt_translations=(-DVELMORA_QT_TRANSLATIONS_SOURCE="$qt_translations_dir/translations"
        -DVELMORA_QT_TRANSLATIONS_VERSION="qt6-translations-l10n $(cat "$qt_translations_dir/version") (Debian 13)")
fi

# Boost's big integers are headers alone: the host's serve, seen without the rest of its
# include folder, which belongs to glibc.
boost_headers=$cache/boost-headers
mkdir -p "$boost_headers/include"
ln -sfn /usr/include/boost "$boost_headers/include/boost"

step "Velmora for Windows"
build=$source/build/windows
# Files signed in place by an earlier --sign run are made afresh.
if [ -e "$build/.signed" ]; then
    xargs -r rm -f <"$build/.signed" && rm -f "$build/.signed"
fi
PKG_CONFIG_LIBDIR=$sodium_prefix/lib/pkgconfig cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DVELMORA_WINDOWS_PREFIXES="$sodium_prefix;$qt_prefix" \
    -DCMAKE_PREFIX_PATH="$qt_prefix" -DQT_HOST_PATH="$qt_host_path" \
    -DQT_HOST_PATH_CMAKE_DIR="$qt_host_cmake" -Wno-dev \
    -DVELMORA_WITH_WINDOW="$with_qt" -DVELMORA_QT_SOURCE="$qt_attributions" \
    -DVELMORA_QT_VERSION="$qt_named" \
    "${qt_translations[@]}" \
    -DBUILD_TESTING="$tests" \
    -DBoost_NO_BOOST_CMAKE=ON -DBoost_INCLUDE_DIR="$boost_headers/include" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$source/scripts/windows/wine-run.sh" \
    -DVELMORA_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$jobs"

programs=("$build/src/cli/velmora-cli.exe")
[ "$with_qt" = ON ] && programs=("$build/src/velmora.exe" "${programs[@]}")
if [ -n "$sign_cert" ]; then
    step "Authenticode signatures"
    printf '%s\n' "${programs[@]}" >"$build/.signed"
    scripts/windows/sign-authenticode.sh "$sign_cert" "${programs[@]}"
fi

rm -rf "$build/dist"
mkdir "$build/dist"
if [ "$with_qt" = ON ]; then
    step "Zip and installers"
    rm -f "$build"/velmora-*-win64.zip "$build"/velmora-*-win64.exe "$build"/velmora-*-win64.msi
    (cd "$build" && cpack -G "ZIP;NSIS" >/dev/null)
    scripts/windows/build-msi.sh "$build" >/dev/null
    packages=("$build"/velmora-*-win64.zip "$build"/velmora-*-win64.exe "$build"/velmora-*-win64.msi)
    if [ -n "$sign_cert" ]; then
        scripts/windows/sign-authenticode.sh "$sign_cert" "${packages[@]:1}"
    fi
    ls -l "${packages[@]}"
    cp "${packages[@]}" "$build/dist/"
fi
cp "${programs[@]}" "$build/dist/"
scripts/write-checksums.sh "$build/dist"

if [ "$tests" = ON ]; then
    step "Tests under Wine"
    scripts/windows/wine-run.sh --prepare
    ctest --test-dir "$build" --output-on-failure --timeout 600
fi
step "Done"

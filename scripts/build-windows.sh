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
# shellcheck source=scripts/lib.sh
source scripts/lib.sh
# shellcheck source=scripts/windows/qt.sh
source scripts/windows/qt.sh
# Everything the build writes is dated with the last commit unless the caller says otherwise.
velmora_source_date_epoch

velmora_step "Debian packages"
scripts/setup-debian.sh windows

cache=$(velmora_cache win64)
mkdir -p "$cache"
sodium_prefix=$(scripts/windows/build-sodium.sh "$cache")

qt_locate "$cache" "$qt_source_dir"
if [ "$qt_mode" = build ] && [ ! -e "$qt_prefix/.complete" ]; then
    scripts/windows/build-qt.sh "$cache" ${qt_source_dir:+--qt-source "$qt_source_dir"}
fi

with_qt=OFF
qt_translations=
qt_translations_version=
if [ -e "$qt_prefix/.complete" ] && [ -e "$qt_host_prefix/.complete" ]; then
    with_qt=ON
    # The notices need the attributions of the source the cached Qt was built from: that
    # source is fetched again where the Qt was cached without it (copied from elsewhere).
    if [ -z "$qt_attributions" ]; then
        velmora_download_source qt6-base "$qt_version" "$cache/src" "$qt_suite"
        qt_attributions=$(velmora_upstream_tarball qt6-base "$qt_version" "$cache/src")
    fi
    echo "Windows build: velmora.exe and velmora-cli.exe, with Qt from $qt_prefix"
    qt_translations=$cache/qt-translations-$qt_release
    if [ ! -e "$qt_translations/.complete" ]; then
        velmora_step "Qt's translations $qt_release (once)"
        scripts/windows/fetch-qt-translations.sh "$qt_translations" "$debian13_tree" "$qt_release"
    fi
    qt_translations_version="qt6-translations-l10n $(cat "$qt_translations/version") (Debian 13)"
    qt_translations=$qt_translations/translations
else
    echo "Windows build: velmora-cli.exe only; no cached Qt $qt_version at $qt_prefix"
    echo "(scripts/build-windows.sh without --cached-qt builds it)."
fi

# Boost's big integers are headers alone: the host's serve, seen without the rest of its
# include folder, which belongs to glibc.
boost_headers=$cache/boost-headers
mkdir -p "$boost_headers/include"
ln -sfn /usr/include/boost "$boost_headers/include/boost"

velmora_step "Velmora for Windows"
build=$PWD/build/windows
# Files signed in place by an earlier --sign run are made afresh.
if [ -e "$build/.signed" ]; then
    xargs -r rm -f <"$build/.signed" && rm -f "$build/.signed"
fi
# What the windows preset takes from the environment.
export VELMORA_WIN_SODIUM=$sodium_prefix VELMORA_WIN_QT=$qt_prefix \
    VELMORA_WIN_QT_HOST_PATH=$qt_host_path VELMORA_WIN_QT_HOST_CMAKE=$qt_host_cmake \
    VELMORA_WIN_WITH_WINDOW=$with_qt VELMORA_WIN_QT_SOURCE=$qt_attributions \
    VELMORA_WIN_QT_VERSION=$qt_named VELMORA_WIN_TESTS=$tests \
    VELMORA_WIN_QT_TRANSLATIONS=$qt_translations \
    VELMORA_WIN_QT_TRANSLATIONS_VERSION=$qt_translations_version \
    VELMORA_WIN_BOOST_HEADERS=$boost_headers/include
cmake --preset windows >/dev/null
cmake --build --preset windows --parallel "$(nproc)"

programs=("$build/src/cli/velmora-cli.exe")
[ "$with_qt" = ON ] && programs=("$build/src/velmora.exe" "${programs[@]}")
if [ -n "$sign_cert" ]; then
    velmora_step "Authenticode signatures"
    printf '%s\n' "${programs[@]}" >"$build/.signed"
    scripts/windows/sign-authenticode.sh "$sign_cert" "${programs[@]}"
fi

rm -rf "$build/dist"
mkdir "$build/dist"
if [ "$with_qt" = ON ]; then
    velmora_step "Zip and installers"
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
    velmora_step "Tests under Wine"
    scripts/windows/wine-run.sh --prepare
    ctest --preset windows
fi
velmora_step "Done"

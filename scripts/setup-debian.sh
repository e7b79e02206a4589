#!/usr/bin/env bash
# Installs the Debian packages Velmora needs: `run` for building and starting the program,
# `package` for building its .deb as well (manual pages, dependencies computed from the
# binaries), `test` for everything the test command uses besides, `windows` for cross-building
# for Windows and testing under Wine, `reproducible` for comparing two builds, `debian13` for
# testing on Debian 13 from another release. Only missing packages are fetched.
set -euo pipefail

profile=${1:-run}

run_packages=(
    build-essential cmake ninja-build pkgconf
    qt6-base-dev qt6-l10n-tools qt6-translations-l10n librsvg2-bin libsodium-dev libboost-dev
    diceware
    fonts-wine fonts-dejavu-core fonts-dejavu-extra
    xvfb xauth imagemagick
)
package_packages=(
    dpkg-dev debhelper file scdoc help2man xz-utils
)
test_packages=(
    xdotool xclip x11-utils dbus-x11 at-spi2-core python3 python3-pyatspi
    weston qt6-wayland wl-clipboard
    desktop-file-utils appstream libxml2-utils binutils-mingw-w64-i686 fonts-noto-cjk
    e2fsprogs clang-format gdb strace bindfs
    lintian devscripts groff man-db bash-completion zsh fish
    wamerican libsecret-tools gnome-keyring
    clang clang-tidy libclang-rt-dev
)
windows_packages=(
    cmake ninja-build pkgconf qt6-base-dev-tools qt6-l10n-tools libsodium-dev
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    libboost-dev diceware wine wine64 autoconf automake libtool make dpkg-dev librsvg2-bin nsis zip unzip
    xvfb xauth xdotool xclip x11-utils imagemagick fonts-wine
    strip-nondeterminism osslsigncode gnupg openssl debootstrap
    msitools wixl gir1.2-libmsi-1.0 python3-gi
)
reproducible_packages=(
    diffoscope-minimal strip-nondeterminism
)
debian13_packages=(
    debootstrap
)

packages=("${run_packages[@]}")
case "$profile" in
    run) ;;
    package) packages+=("${package_packages[@]}") ;;
    test) packages+=("${package_packages[@]}" "${test_packages[@]}") ;;
    windows) packages=("${windows_packages[@]}") ;;
    reproducible) packages=("${reproducible_packages[@]}") ;;
    debian13) packages=("${debian13_packages[@]}") ;;
    *) echo "usage: $0 [run|package|test|windows|reproducible|debian13]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
# Wait for another apt run on this machine rather than fail on its lock.
apt=(apt-get -o DPkg::Lock::Timeout=600)
"${sudo[@]}" "${apt[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" "${apt[@]}" install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null

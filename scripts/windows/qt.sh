# shellcheck shell=bash disable=SC2034,SC2154 # sourced after lib.sh, for the scripts that source it
# Sourced by scripts/build-windows.sh and scripts/windows/build-qt.sh (after scripts/lib.sh):
# which Qt for Windows, and where it is cached.
#
# Qt: Core, Gui, Widgets and Test with the windows and offscreen platforms and the style Qt
# uses on Windows, all static, nothing else. Qt 6.8, a long-term-support release, from the
# source package of Debian 13 (trixie): Debian 12's 6.4 has long been out of support.
qt_release=6.8.2
qt_suite=trixie
mapfile -t qt_options <"$velmora_root/scripts/windows/qt-configure-options"
mapfile -t qt_host_options <"$velmora_root/scripts/windows/qt-host-configure-options"
# Debian's patches that only serve its own packaging: the plugins Qt links into a static
# program would no longer be found by themselves.
debian_packaging_patches=(enable_skip_plugins.patch)

# qt_locate CACHE [QT-SOURCE-DIR] sets, for Debian's Qt or for your own from QT-SOURCE-DIR:
#   qt_version, qt_named (how the notices name it), qt_patches (ours, applied to Debian's),
#   qt_attributions (Debian's upstream tarball or your source folder; empty while Debian's is
#   not downloaded), qt_prefix (Qt for Windows), qt_host_prefix, qt_host_path and qt_host_cmake
#   (its tools for this machine), debian13_tree and uia_headers.
qt_locate() {
    local cache=$1 qt_source_dir=${2:-}
    qt_patches=("$velmora_root"/scripts/windows/qt-patches/*.patch)
    [ -e "${qt_patches[0]}" ] || qt_patches=()
    if [ -n "$qt_source_dir" ]; then
        # Your own Qt, built as it stands (no patches of ours), cached apart from Debian's.
        qt_patches=()
        qt_version=own-$(velmora_cache_key "$qt_source_dir")
        qt_attributions=$qt_source_dir
        qt_named="Qt $(sed -n 's/^ *set(QT_REPO_MODULE_VERSION "\(.*\)")/\1/p' "$qt_source_dir/.cmake.conf") (built from your own source)"
    else
        # The newest revision of that release in Debian's archive: a security update there is a
        # new revision, and so a new Qt here.
        "$velmora_root/scripts/windows/enable-deb-src.sh" "$qt_suite"
        qt_version=$(apt-cache showsrc qt6-base |
            awk -v release="$qt_release" '$1 == "Version:" && index($2, release "+") == 1 {print $2}' |
            sort -V | tail -n1)
        if [ -z "$qt_version" ]; then
            echo "$0: no qt6-base $qt_release source in Debian $qt_suite" >&2
            return 1
        fi
        qt_named="qt6-base $qt_version (Debian 13 source)"
        # Our own changes to it are named too, as its licence asks.
        if [ ${#qt_patches[@]} -gt 0 ]; then
            qt_named+=", with Velmora's change $(basename -a "${qt_patches[@]}" | paste -sd' ')"
            qt_named+=" (scripts/windows/qt-patches in Velmora's source)"
        fi
        qt_attributions=$(velmora_upstream_tarball qt6-base "$qt_version" "$cache/src")
    fi
    # Qt's own build tools (moc, rcc, uic and the rest) must be of the very same version, and
    # Debian 12 has them only for 6.4: Debian 13's builds of them are used, in a minimal Debian
    # 13 tree of their own (scripts/windows/debian13-qt-tools.sh). With your own Qt, they are
    # built from your source.
    if [ -n "$qt_source_dir" ]; then
        qt_host_prefix=$cache/qt-host-$qt_version-$(velmora_cache_key "${qt_host_options[@]}")
        qt_host_path=$qt_host_prefix
        qt_host_cmake=$qt_host_prefix/lib/cmake
    else
        qt_host_prefix=$cache/qt-tools-debian13-$qt_release
        qt_host_path=$qt_host_prefix/usr
        qt_host_cmake=$qt_host_path/lib/x86_64-linux-gnu/cmake
    fi
    qt_prefix=$cache/qt-$qt_version-$(velmora_cache_key "${qt_options[@]}" \
        "$(cat /dev/null "${qt_patches[@]}")" "${debian_packaging_patches[@]}")
    # Debian 13's tree also holds the UI Automation headers Qt 6.8 needs, your own Qt too.
    debian13_tree=$cache/qt-tools-debian13-$qt_release
    uia_headers=$debian13_tree/mingw-w64-uia
}

#!/usr/bin/env bash
# debian/changelog's newest entry names the version and the release date that the build takes
# from CMake, so the package and the programs never disagree about what they are.
set -euo pipefail
changelog=$1
version=$2
release_date=$3

package_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
[ "${package_version%-*}" = "$version" ] ||
    { echo "debian/changelog is at $package_version; the build is $version"; exit 1; }
[[ $package_version =~ -[0-9]+$ ]] ||
    { echo "debian/changelog's version $package_version has no Debian revision"; exit 1; }
entry_date=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
[ "$entry_date" = "$release_date" ] ||
    { echo "debian/changelog's entry is dated $entry_date; the release date is $release_date"; exit 1; }
echo "debian/changelog agrees: $package_version of $release_date"

#!/usr/bin/env bash
# What the Windows Installer package tells Windows, read from its tables with msiinfo: what Wine
# cannot show. Without properties it installs for the user alone and without elevation; it
# keeps the upgrade code every earlier version had, so that it replaces them; and nothing in it
# runs code.
# Usage: check-msi-tables.sh PACKAGE.msi VERSION
set -euo pipefail
package=$1
version=$2
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
table() { msiinfo export "$package" "$1" | tr -d '\r' | tail -n +4; }
property() { table Property | sed -n "s/^$1\t//p"; }

# A dual-purpose package that Windows Installer 5 installs for the user who runs it.
[ "$(property ALLUSERS)" = 2 ] || fail "ALLUSERS is '$(property ALLUSERS)', not 2"
[ "$(property MSIINSTALLPERUSER)" = 1 ] ||
    fail "MSIINSTALLPERUSER is '$(property MSIINSTALLPERUSER)', not 1"
summary=$(msiinfo suminfo "$package")
source_flags=$(sed -n 's/^Source: \([0-9]*\) .*/\1/p' <<<"$summary")
[ $((source_flags & 8)) -ne 0 ] || fail "the summary asks for elevation (Word Count $source_flags)"
installer=$(sed -n 's/^Version: \([0-9]*\) .*/\1/p' <<<"$summary")
[ "$installer" -ge 500 ] || fail "the package asks for Windows Installer $installer, not 5.0"
grep -qx 'Template: x64;1033' <<<"$summary" || fail "not a 64-bit package: $summary"

# Every version's upgrade code; this version's own product code, and older ones removed.
[ "$(property UpgradeCode)" = '{D9C9A750-B01A-48B1-98B4-FF1E9A91F5F2}' ] ||
    fail "the upgrade code changed to $(property UpgradeCode)"
[ "$(property ProductVersion)" = "$version" ] ||
    fail "ProductVersion is $(property ProductVersion), not $version"
older=$(table Upgrade | awk -F'\t' -v v="$version" '$2 == "" && $3 == v && int($5 / 2) % 2 == 0')
[ -n "$older" ] || fail "older versions are not found for removal: $(table Upgrade)"
table InstallExecuteSequence | grep -q '^RemoveExistingProducts' ||
    fail "older versions are found but not removed"

# Custom actions that set a property or a folder (types 51 and 35) run no code; nothing else
# is allowed, and no DLL or script is carried to run.
while IFS=$'\t' read -r action type _; do
    case $((type & 63)) in
        51|35) ;;
        *) fail "custom action $action of type $type runs code" ;;
    esac
done < <(table CustomAction)
[ -z "$(table Binary)" ] || fail "the package carries binaries: $(table Binary | cut -f1)"

files=$(table File | cut -f3 | sed 's/^.*|//' | sort | paste -sd' ')
[ "$files" = "LICENSE.txt README.txt THIRD-PARTY-NOTICES.txt velmora-cli.exe velmora.exe" ] ||
    fail "the package holds: $files"

[ "$failures" -eq 0 ] || exit 1
echo "per-user by default, upgrade code kept, no custom action that runs code"

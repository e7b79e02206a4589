#!/usr/bin/env bash
# The installer under Wine, silently: both programs land under Program Files with a
# Start-menu entry, and the uninstaller takes them away again.
# Usage: check-installer.sh WINE-RUNNER INSTALLER.exe
set -euo pipefail
runner=$1
installer=$2
prefix=$("$runner" --prefix)
drive=$prefix/drive_c
folder="$drive/Program Files/Velmora"

fail() { echo "FAIL: $*" >&2; exit 1; }
settle() { "$runner" --wait; }
shortcuts() { find "$drive" -iname 'Velmora.lnk' 2>/dev/null; }
uninstall() {
    [ -e "$folder/Uninstall.exe" ] || return 0
    "$runner" "C:\\Program Files\\Velmora\\Uninstall.exe" /S || true
    settle
}
trap uninstall EXIT

uninstall
"$runner" "$installer" /S || fail "the installer failed with status $?"
settle
for program in velmora.exe velmora-cli.exe Uninstall.exe; do
    [ -s "$folder/$program" ] || fail "$program is not in Program Files"
done
[ -n "$(shortcuts)" ] || fail "no Start-menu entry"
"$runner" "C:\\Program Files\\Velmora\\velmora-cli.exe" --version | grep -q '^velmora-cli ' ||
    fail "the installed velmora-cli.exe does not run"

uninstall
[ ! -e "$folder/velmora.exe" ] && [ ! -e "$folder/velmora-cli.exe" ] ||
    fail "the uninstaller left the programs"
[ -z "$(shortcuts)" ] || fail "the uninstaller left the Start-menu entry: $(shortcuts)"
trap - EXIT
echo "installer: installs both programs and a Start-menu entry; the uninstaller removes them"

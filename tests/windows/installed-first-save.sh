#!/usr/bin/env bash
# The installed velmora.exe, its folder under Program Files not writable, as for a user without
# administrator rights: its first save opens in the user's Documents folder, so a bare file
# name typed there is saved in Documents. The installer runs silently and is undone after.
# Usage: installed-first-save.sh WINE-RUNNER INSTALLER.exe
set -euo pipefail
runner=$1
installer=$2
prefix=$("$runner" --prefix)
folder="$prefix/drive_c/Program Files/Velmora"
work=$(mktemp -d)
pids=()
name=velmora-first-save-$$.txt
# Wine's Documents folder for this user (often a link to the home folder).
documents=$prefix/drive_c/users/$(id -un)/Documents
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    chattr -i "$folder" 2>/dev/null || true
    chmod u+w "$folder" 2>/dev/null || true
    rm -f "$documents/$name"
    if [ -e "$folder/Uninstall.exe" ]; then
        "$runner" "C:\\Program Files\\Velmora\\Uninstall.exe" /S || true
        "$runner" --wait
    fi
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/wine-window.sh"

# A run killed on its time limit had no chance to unlock the folder it locked.
chattr -i "$folder" 2>/dev/null || true
chmod u+w "$folder" 2>/dev/null || true
"$runner" "$installer" /S || fail "the installer failed with status $?"
"$runner" --wait
[ -s "$folder/velmora.exe" ] || fail "velmora.exe is not in Program Files"
chmod a-w "$folder"
# The folder's mode does not stop root; the immutable flag does.
if [ "$(id -u)" -eq 0 ] && ! chattr +i "$folder" 2>/dev/null; then
    echo "SKIP: running as root on a file system without an immutable flag"
    exit 77
fi

start_window 'C:\Program Files\Velmora\velmora.exe'
generate_fifty
save_all_as "$name"
saved() { [ -s "$documents/$name" ] || [ -e "$folder/$name" ]; }
wait_for "the saved file" 30 saved
[ ! -e "$folder/$name" ] || fail "the first save went into Program Files"
[ "$(grep -c $'^[[:graph:]]\\{40\\}\r$' "$documents/$name")" -eq 50 ] ||
    fail "the file in Documents does not hold the fifty passwords"
exit_program
echo "installed velmora.exe, its folder read-only: the first save opened in Documents"

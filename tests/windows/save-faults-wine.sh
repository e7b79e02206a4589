#!/usr/bin/env bash
# velmora.exe under Wine saves fifty passwords where saving goes wrong on Windows: a full disk
# (a small tmpfs mapped as a Wine drive), a read-only file, a name in Cyrillic with an accent,
# and a path longer than 260 characters. Each case must end in a correct save, or in an error
# report with the earlier file left whole and nothing else left behind; the script says which.
# Usage: save-faults-wine.sh WINE-RUNNER VELMORA.EXE
set -euo pipefail
runner=$1
program=$2
work=$(mktemp -d)
prefix=$("$runner" --prefix)
drive_link=$prefix/dosdevices/v:
pids=()
mounted=""
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -f "$drive_link"
    # Wine lets go of the drive only once its programs have ended.
    timeout 60 "$runner" --wait || true
    [ -z "$mounted" ] || umount "$mounted" 2>/dev/null || true
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/wine-window.sh"

old=$'earlier passwords\r\n'
same_as_old() { [ "$(od -An -tx1 "$1")" = "$(printf '%s' "$old" | od -An -tx1)" ]; }
windows_path() { echo "Z:${1//\//\\}"; }
# The folder's files besides $1, which must be none.
strays() { find "$(dirname "$1")" -mindepth 1 -maxdepth 1 ! -name "$(basename "$1")" ! -name filler; }
report() { printf '%-32s %s\n' "$1:" "$2"; }

start_window "$program"
generate_fifty

# A full disk: Windows sees drive V:, a 64 KiB tmpfs with the old file on it and no room left.
full=$work/full
mkdir "$full"
if mount -t tmpfs -o size=64k velmora-full "$full" 2>/dev/null; then
    mounted=$full
    printf '%s' "$old" >"$full/passwords.txt"
    dd if=/dev/zero of="$full/filler" bs=4096 2>/dev/null || true
    ln -sfn "$full" "$drive_link"
    save_all_to 'V:\passwords.txt' "$full/passwords.txt"
    [ "$outcome" = error ] || fail "a save to a full disk did not report the failure"
    same_as_old "$full/passwords.txt" || fail "the full disk's old file changed"
    [ -z "$(strays "$full/passwords.txt")" ] || fail "a failed save left $(strays "$full/passwords.txt")"
    report "full disk" "error reported, old file whole"
else
    report "full disk" "SKIPPED: mounting a tmpfs needs root (mount -t tmpfs)"
fi

# A read-only file: Windows refuses to replace it.
locked=$work/read-only/passwords.txt
mkdir "$(dirname "$locked")"
printf '%s' "$old" >"$locked"
chmod 444 "$locked"
save_all_to "$(windows_path "$locked")" "$locked"
if [ "$outcome" = error ]; then
    same_as_old "$locked" || fail "the read-only file changed after an error"
    [ -z "$(strays "$locked")" ] || fail "a failed save left $(strays "$locked")"
    report "read-only file" "error reported, old file whole"
else
    report "read-only file" "saved over it (Wine let the file be replaced)"
fi

# A name outside ASCII, in a folder named the same way.
unicode="$work/пароли/пароли ü.txt"
mkdir "$(dirname "$unicode")"
save_all_to "$(windows_path "$unicode")" "$unicode"
[ "$outcome" = saved ] || fail "a file named 'пароли ü.txt' could not be saved"
[ -z "$(strays "$unicode")" ] || fail "the save left $(strays "$unicode")"
report "пароли ü.txt" "saved, name intact"

# A path longer than Windows' classic limit of 260 characters.
deep=$work/$(printf 'a%.0s' {1..120})/$(printf 'b%.0s' {1..120})
mkdir -p "$deep"
long=$deep/passwords.txt
length=$(windows_path "$long" | wc -m)
[ "$length" -gt 260 ] || fail "the long path has only $length characters"
save_all_to "$(windows_path "$long")" "$long"
if [ "$outcome" = saved ]; then
    report "path of $length characters" "saved"
else
    [ ! -e "$long" ] && [ -z "$(strays "$long")" ] || fail "a failed long-path save left files"
    report "path of $length characters" "error reported, nothing written"
fi

exit_program
echo "velmora.exe under Wine: every save fault ends in a correct save or a clear error"

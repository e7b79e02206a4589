#!/usr/bin/env bash
# The window's saves where saving goes wrong on Windows, under Wine: tst_save's
# awkwardTargetsSaveOrFailWhole with a full disk made real, a 64 KiB tmpfs holding an earlier
# file and a filler, mapped as drive V:. Each case ends in a correct save or in an error report
# with the earlier file whole; the log says which.
# Usage: save-faults-wine.sh WINE-RUNNER TST_SAVE.EXE
set -euo pipefail
here=$(dirname "$0")
runner=$1
program=$2
prefix=$("$runner" --prefix)
drive_link=$prefix/dosdevices/v:
full=$(mktemp -d)
mounted=""
cleanup() {
    rm -f "$drive_link"
    # Wine lets go of the drive only once its programs have ended.
    timeout 60 "$runner" --wait || true
    if [ -n "$mounted" ]; then
        umount "$mounted" 2>/dev/null || umount -l "$mounted" 2>/dev/null || true
    fi
    rm -rf "$full" 2>/dev/null || true
}
trap cleanup EXIT

if mount -t tmpfs -o size=64k,mode=0755 velmora-full "$full" 2>/dev/null; then
    mounted=$full
    printf 'earlier passwords\r\n' >"$full/passwords.txt"
    dd if=/dev/zero of="$full/filler" bs=4096 2>/dev/null || true
    ln -sfn "$full" "$drive_link"
    export VELMORA_FULL_DRIVE='V:/'
else
    echo "The full-disk case is skipped: mounting a tmpfs needs root."
fi
log=$(mktemp)
status=0
bash "$here/run-qtest.sh" "$runner" "$program" awkwardTargetsSaveOrFailWhole -platform offscreen \
    >"$log" 2>&1 || status=$?
cat "$log"
if [ -n "$mounted" ]; then
    grep -q 'full disk: Cannot write file' "$log" ||
        { echo "FAIL: the full-disk case did not run"; status=1; }
    # The drive as Linux sees it: the earlier file whole, the filler, nothing else.
    [ "$(cat "$full/passwords.txt")" = $'earlier passwords\r' ] ||
        { echo "FAIL: the full disk's earlier file changed"; status=1; }
    [ "$(ls -A "$full" | sort | tr '\n' ' ')" = "filler passwords.txt " ] ||
        { echo "FAIL: the full disk holds $(ls -A "$full")"; status=1; }
fi
rm -f "$log"
exit "$status"

#!/usr/bin/env bash
# Writes DIR/SHA256SUMS for the files published from DIR, for `sha256sum -c SHA256SUMS` in a
# folder of downloads. With an OpenPGP key in VELMORA_GPG_KEY (a fingerprint, key ID or user
# ID that gpg knows), also DIR/SHA256SUMS.asc, a detached signature of that list.
#   scripts/write-checksums.sh DIR
set -euo pipefail
[ $# -eq 1 ] && [ -d "$1" ] || { echo "usage: $0 DIR" >&2; exit 2; }
cd "$1"
rm -f SHA256SUMS SHA256SUMS.asc
sums=$(find . -maxdepth 1 -type f -printf '%P\0' | LC_ALL=C sort -z | xargs -0 -r sha256sum --)
printf '%s\n' "$sums" >SHA256SUMS
if [ -n "${VELMORA_GPG_KEY:-}" ]; then
    gpg --batch --yes --armor --local-user "$VELMORA_GPG_KEY" --detach-sign \
        --output SHA256SUMS.asc SHA256SUMS
fi

#!/usr/bin/env bash
# Signs Windows programs in place with Authenticode, with the certificate and key in a PKCS#12
# file. The signature carries no countersignature from a time-stamp server: signing needs no
# network and stays valid as long as the certificate is. The password of the PKCS#12 file is
# read from the file named by VELMORA_SIGN_PASSWORD_FILE, never from the command line; without
# it the file must have no password.
#   scripts/windows/sign-authenticode.sh CERT.pfx FILE...
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 CERT.pfx FILE..." >&2; exit 2; }
cert=$1
shift
[ -r "$cert" ] || { echo "$0: cannot read $cert" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# osslsigncode refuses an empty password file: a file without a password is opened without one.
password=()
[ -z "${VELMORA_SIGN_PASSWORD_FILE:-}" ] || password=(-readpass "$VELMORA_SIGN_PASSWORD_FILE")

for file in "$@"; do
    osslsigncode sign -pkcs12 "$cert" "${password[@]}" -h sha256 -n Velmora \
        -in "$file" -out "$work/signed" >/dev/null
    # Same file, new contents: its name, mode and folder entry stay as they were.
    cat "$work/signed" >"$file"
    rm -f "$work/signed"
done

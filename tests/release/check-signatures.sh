#!/usr/bin/env bash
# Signatures on published files, made by the release scripts with a throwaway certificate and
# key, verified with the tools a user has: Authenticode on a Windows program (osslsigncode) and
# OpenPGP on SHA256SUMS (gpg). Signing must keep the build reproducible: removing the signature
# gives the unsigned program back byte for byte.
#   check-signatures.sh SOURCE-DIR PROGRAM.exe
set -euo pipefail
source=$1
program=$2

work=$(mktemp -d)
export GNUPGHOME=$work/gnupg
cleanup() {
    gpgconf --kill gpg-agent 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A self-signed code-signing certificate with its key in a PKCS#12 file under a password.
openssl req -x509 -newkey rsa:3072 -nodes -keyout key.pem -out cert.pem -days 2 \
    -subj "/CN=Velmora test signer" -addext extendedKeyUsage=codeSigning 2>/dev/null
printf 'correct horse\n' >password
openssl pkcs12 -export -inkey key.pem -in cert.pem -out signer.pfx -passout file:password
printf 'wrong horse\n' >wrong-password

cp "$program" unsigned.exe
cp unsigned.exe signed.exe
VELMORA_SIGN_PASSWORD_FILE=password "$source/scripts/windows/sign-authenticode.sh" signer.pfx \
    signed.exe
cmp -s signed.exe unsigned.exe && fail "signing left the program as it was"
osslsigncode verify -CAfile cert.pem -in signed.exe >verify.log 2>&1 ||
    { cat verify.log; fail "the signed program does not verify"; }
grep -q 'Signature verification: ok' verify.log ||
    { cat verify.log; fail "osslsigncode did not report a good signature"; }
grep -qE 'Timestamp time:|Timestamp Server Signature verification' verify.log &&
    fail "the signature carries a time stamp from a server"

osslsigncode remove-signature -in signed.exe -out stripped.exe >/dev/null
cmp stripped.exe unsigned.exe ||
    fail "removing the signature does not give the unsigned program back"

# A PKCS#12 file without a password, and no password file named.
openssl pkcs12 -export -inkey key.pem -in cert.pem -out open.pfx -passout pass:
cp unsigned.exe open-signed.exe
"$source/scripts/windows/sign-authenticode.sh" open.pfx open-signed.exe ||
    fail "signing with a PKCS#12 file without a password failed"
osslsigncode verify -CAfile cert.pem -in open-signed.exe >/dev/null 2>&1 ||
    fail "the program signed without a password does not verify"

# A program changed after signing no longer verifies.
cp signed.exe tampered.exe
printf 'X' | dd of=tampered.exe bs=1 seek=1024 conv=notrunc status=none
osslsigncode verify -CAfile cert.pem -in tampered.exe >/dev/null 2>&1 &&
    fail "a changed program still verifies"

# A wrong password signs nothing and leaves the file alone.
cp unsigned.exe refused.exe
if VELMORA_SIGN_PASSWORD_FILE=wrong-password "$source/scripts/windows/sign-authenticode.sh" \
    signer.pfx refused.exe 2>/dev/null; then
    fail "signing with a wrong password succeeded"
fi
cmp -s refused.exe unsigned.exe || fail "a refused signing changed the program"

# SHA256SUMS over a folder of downloads, signed with a throwaway OpenPGP key.
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' --quick-gen-key 'Velmora test <test@velmora.example>' \
    ed25519 sign 1d 2>/dev/null
mkdir dist
cp signed.exe dist/velmora-cli.exe
printf 'read me\n' >dist/README.txt
VELMORA_GPG_KEY=test@velmora.example "$source/scripts/write-checksums.sh" dist
listed=$(cut -c67- dist/SHA256SUMS | tr '\n' ' ')
[ "$listed" = "README.txt velmora-cli.exe " ] || fail "SHA256SUMS lists: $listed"
(cd dist && sha256sum --quiet -c SHA256SUMS) || fail "sha256sum -c rejects the downloads"
gpg --batch --verify dist/SHA256SUMS.asc dist/SHA256SUMS 2>/dev/null ||
    fail "gpg does not verify the signature of SHA256SUMS"

printf 'changed\n' >dist/README.txt
(cd dist && sha256sum --quiet -c SHA256SUMS >/dev/null 2>&1) &&
    fail "sha256sum -c accepts a changed download"
sed -i 's/^./0/' dist/SHA256SUMS
gpg --batch --verify dist/SHA256SUMS.asc dist/SHA256SUMS 2>/dev/null &&
    fail "gpg accepts a changed SHA256SUMS"

[ "$failures" -eq 0 ] || exit 1
echo "Authenticode and OpenPGP signatures made and verified"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/sign-windows.sh with a throwaway self-signed certificate made here: the signed program
# verifies against that certificate, the password shows nowhere in what the script prints, the
# same commit signs to the same bytes, and a wrong password fails.
# Usage: signing_test.sh FOLDER   (the Windows folder, whose miltoka.exe is signed in a copy)
set -uo pipefail
folder="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../lib.sh"

password="not-shown-$$-$RANDOM"
printf '%s\n' "$password" >"$work/password"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=ミルトカ test" -utf8 \
    -keyout "$work/key.pem" -out "$work/certificate.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" \
    -passout "file:$work/password" -out "$work/certificate.p12"

sign() { # FILE [PASSWORD_FILE]: prints what the script printed
    MILTOKA_SIGNING_CERTIFICATE="$work/certificate.p12" \
        MILTOKA_SIGNING_PASSWORD_FILE="${2:-$work/password}" \
        bash "$root/scripts/sign-windows.sh" "$1" 2>&1
}
cp "$folder/miltoka.exe" "$work/first.exe"
cp "$folder/miltoka.exe" "$work/second.exe"
output="$(sign "$work/first.exe")" || fail "signing failed: $output"
sign "$work/second.exe" >/dev/null
verified="$(osslsigncode verify -CAfile "$work/certificate.pem" -in "$work/first.exe" 2>&1)"
grep -q "Signature verification: ok" <<<"$verified" || fail "the signature does not verify: $verified"
[[ "$output" == *"$password"* ]] && fail "the password was shown: $output"
cmp -s "$work/first.exe" "$work/second.exe" || fail "two signatures of the same file differ"
cmp -s "$work/first.exe" "$folder/miltoka.exe" && fail "the program was not changed by signing"

printf 'wrong\n' >"$work/wrong"
cp "$folder/miltoka.exe" "$work/third.exe"
sign "$work/third.exe" "$work/wrong" >/dev/null && fail "a wrong password signed"
cmp -s "$work/third.exe" "$folder/miltoka.exe" || fail "a failed signing changed the program"

if [ "$failures" -eq 0 ]; then echo "signing test passed"; fi
exit $((failures > 0))

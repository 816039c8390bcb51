#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Signs Windows programs in place (Authenticode, SHA-256, with Debian's osslsigncode) with the
# certificate and key of the PKCS#12 file MILTOKA_SIGNING_CERTIFICATE names, whose password is
# in the file MILTOKA_SIGNING_PASSWORD_FILE names: osslsigncode reads it from there, so that it
# shows nowhere. The signing time is the commit's (SOURCE_DATE_EPOCH), so that the same commit
# and certificate sign to the same bytes.
# Usage: sign-windows.sh FILE...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/reproducible.sh"
certificate="${MILTOKA_SIGNING_CERTIFICATE:?names no PKCS#12 file}"
password="${MILTOKA_SIGNING_PASSWORD_FILE:?names no file with the certificate\'s password}"
[ -r "$certificate" ] || { echo "cannot read the certificate $certificate" >&2; exit 1; }
[ -r "$password" ] || { echo "cannot read the password file $password" >&2; exit 1; }
for file; do
    osslsigncode sign -pkcs12 "$certificate" -readpass "$password" -h sha256 -n "ミルトカ" \
        -i https://miltoka.example.org/ -time "$SOURCE_DATE_EPOCH" \
        -in "$file" -out "$file.signed" >/dev/null || { rm -f "$file.signed"; exit 1; }
    mv "$file.signed" "$file"
done

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a release of the commit this clone is at, into dist/: the source archive (git archive of
# the commit), the Debian package, the Windows folder's zip and its installer, the browser
# folder's zip, and SHA256SUMS of them all. The same commit makes the same bytes, in any folder,
# at any time (docs/development.md: checking a release). Each artifact's build writes its log
# to build-release/logs/.
# Signing: with MILTOKA_SIGNING_CERTIFICATE naming a PKCS#12 file and
# MILTOKA_SIGNING_PASSWORD_FILE a file holding its password, the Windows programs and the
# installer are signed (scripts/sign-windows.sh); without, they are not, and it says so.
# Usage: scripts/release.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/utf8.sh"
source "$root/scripts/reproducible.sh"

# The artifacts are built from the files here, the source archive from the commit: they are the
# same only when nothing here differs from the commit.
git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    { echo "release.sh makes the source archive with git: run it in a clone." >&2; exit 2; }
if [ -n "$(git -C "$root" status --porcelain)" ]; then
    echo "The clone differs from its commit; commit or put away these first:" >&2
    git -C "$root" status --short >&2
    exit 2
fi
read -r commit _ <<<"$(bash "$root/scripts/release-commit.sh")"
version="$(sed -n 's/^project(miltoka VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
dist="$root/dist"
work="$root/build-release"
logs="$work/logs"
# Everything of ミルトカ is built afresh: a build folder kept from another commit would keep
# files made then, with that commit's date in them (Qt's caches are dated by Qt's own source).
rm -rf "$dist" "$work" "$root"/build-windows/{host,program} "$root"/build-web/{host,program}
mkdir -p "$dist" "$logs"
echo "ミルトカ $version, commit $commit ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC'))"
if [ -n "${MILTOKA_SIGNING_CERTIFICATE:-}" ]; then
    [ -r "$MILTOKA_SIGNING_CERTIFICATE" ] && [ -r "${MILTOKA_SIGNING_PASSWORD_FILE:-}" ] ||
        { echo "MILTOKA_SIGNING_CERTIFICATE and MILTOKA_SIGNING_PASSWORD_FILE must name" \
              "readable files." >&2; exit 2; }
    export MILTOKA_SIGNING_CERTIFICATE MILTOKA_SIGNING_PASSWORD_FILE
    signing="signed with $MILTOKA_SIGNING_CERTIFICATE"
else
    signing="NOT SIGNED: no certificate given (MILTOKA_SIGNING_CERTIFICATE)"
fi
echo "Windows programs and installer: $signing"

step=0
steps=4
# step NAME COMMAND...: runs the command with its output in the step's log, and on failure shows
# the log's end.
step() {
    local name="$1" log
    shift
    step=$((step + 1))
    log="$logs/$step-${name// /-}.log"
    echo "[$step/$steps] $name ..."
    if ! "$@" >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "[$step/$steps] $name failed: the whole log is $log" >&2
        exit 1
    fi
}

source_archive() {
    git -C "$root" archive --format=tar --prefix="miltoka-$version/" "$commit" |
        gzip -9n >"$dist/miltoka-$version-source.tar.gz"
}
step "the source archive" source_archive

# The package, from a build of its own made afresh, so that nothing of another build's
# configuration comes into it.
debian_package() {
    bash "$root/scripts/setup.sh" --quiet
    local build="$work/linux"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DMILTOKA_SPEECH_ENGINE_SOURCE="$(bash "$root/scripts/speech-engine-source.sh")"
    cmake --build "$build" -j "$(nproc)"
    (cd "$build" && cpack -G DEB -B "$build/package")
    cp "$build/package/miltoka_${version}_$(dpkg --print-architecture).deb" "$dist/"
}
step "the Debian package" debian_package

windows() {
    bash "$root/scripts/build-windows.sh"
    cp "$root/build-windows/miltoka-$version-windows-x64.zip" \
        "$root/build-windows/miltoka-$version-setup.exe" "$dist/"
}
step "the Windows zip and installer" windows

browser() {
    bash "$root/scripts/build-web.sh"
    cp "$root/build-web/miltoka-web.zip" "$dist/"
}
step "the browser folder's zip" browser

(cd "$dist" && LC_ALL=C sha256sum -- * >SHA256SUMS)
echo "Made in $dist:"
(cd "$dist" && LC_ALL=C ls -1 | while read -r file; do
    printf '  %-40s %8s\n' "$file" "$(numfmt --to=iec-i --suffix=B "$(stat -c %s "$file")")"
done)
echo "Windows programs and installer: $signing"

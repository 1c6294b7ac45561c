#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# make package with the addresses only a publisher can give: the home page
# goes into the package's Homepage field and, with the screenshot, into the
# metadata. Built with DEB_BUILD_OPTIONS=nocheck, which leaves the unit tests
# out of the build.
# usage: tst_publisher.sh SOURCE_DIR OUT_DIR
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=package.sh
source "$here/package.sh"
source_dir=${1:?usage: tst_publisher.sh SOURCE_DIR OUT_DIR}
out=${2:?usage: tst_publisher.sh SOURCE_DIR OUT_DIR}

need dpkg-buildpackage dpkg-checkbuilddeps dh dpkg-deb
unmet=$(cd "$source_dir" && DEB_BUILD_PROFILES=nocheck dpkg-checkbuilddeps 2>&1) ||
    skip "build dependencies missing: ${unmet#*: } (scripts/install-deps package installs them)"

homepage=https://tervalo.example/
screenshot=https://tervalo.example/screenshot.png
rm -rf "$out"
mkdir -p "$out"
make -C "$source_dir" package PACKAGE_DIR="$out" DEB_BUILD_OPTIONS=nocheck \
    TERVALO_HOMEPAGE="$homepage" TERVALO_SCREENSHOT="$screenshot" >"$out/build.log" 2>&1 || {
    tail -n 40 "$out/build.log" >&2
    die "make package failed; the whole log is $out/build.log"
}
deb_find "$out"
check "the Homepage field" "$(dpkg-deb -f "$deb" Homepage)" "$homepage"
dpkg-deb -x "$deb" "$out/root"
metainfo=$(find "$out/root/usr/share/metainfo" -name '*.metainfo.xml')
check "the metadata's home page" "$(grep -c "<url type=\"homepage\">$homepage</url>" "$metainfo")" 1
check "the metadata's screenshot" "$(grep -c "<image>$screenshot</image>" "$metainfo")" 1
check "nocheck: no tests ran in the build" "$(grep -c 'tests passed' "$out/build.log")" 0
# With its home page the metadata passes AppStream's validator as it is, so
# the package needs no lintian override, and lintian finds nothing.
check "no lintian override" "$(find "$out/root/usr/share/lintian" -type f 2>/dev/null)" ""
if command -v lintian >/dev/null; then
    check "lintian: no error, no warning" \
        "$(lintian --pedantic --display-info --tag-display-limit 0 "$deb" 2>&1 | grep -E '^[EW]: ')" ""
fi
checks_done

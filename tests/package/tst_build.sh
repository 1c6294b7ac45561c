#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Builds the Debian package as make package does (dpkg-buildpackage on a
# copy of the source tree) into DEB_DIR, for the tests of the package. The
# source tree stays as it was.
# usage: tst_build.sh SOURCE_DIR DEB_DIR
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=package.sh
source "$here/package.sh"
source_dir=${1:?usage: tst_build.sh SOURCE_DIR DEB_DIR}
deb_dir=${2:?usage: tst_build.sh SOURCE_DIR DEB_DIR}

need dpkg-buildpackage dpkg-checkbuilddeps dh
unmet=$(cd "$source_dir" && dpkg-checkbuilddeps 2>&1) ||
    skip "build dependencies missing: ${unmet#*: } (scripts/install-deps package installs them)"

rm -rf "$deb_dir"
mkdir -p "$deb_dir"
status_before=$(git -C "$source_dir" status --porcelain --ignored=no 2>/dev/null)
log=$deb_dir/build.log
"$source_dir/scripts/build-deb" "$deb_dir" >"$log" 2>&1 || {
    tail -n 40 "$log" >&2
    die "dpkg-buildpackage failed; the whole log is $log"
}
deb_find "$deb_dir"
others=()
for file in "$deb_dir"/*.deb "$deb_dir"/*.changes "$deb_dir"/*.buildinfo; do
    [[ $file == "$deb" ]] || others+=("$(basename "$file")")
done
pass "built $(basename "$deb") ($(stat -c %s "$deb") bytes) and ${others[*]}"
[[ -n $(find "$deb_dir" -maxdepth 1 -name 'tervalo-dbgsym_*.deb') ]] || die "no tervalo-dbgsym package"
pass "the debug symbols are in their own package"
grep -q 'tests passed, 0 tests failed' "$log" || die "the build ran no unit tests (dh_auto_test)"
pass "the build ran the unit tests"
if [[ -d $source_dir/.git || -f $source_dir/.git ]] && command -v git >/dev/null; then
    status_after=$(git -C "$source_dir" status --porcelain --ignored=no 2>/dev/null)
    [[ $status_after == "$status_before" ]] ||
        die "the build changed the source tree: $(diff <(echo "$status_before") <(echo "$status_after") | tail -n +2)"
    pass "the source tree is as it was"
fi

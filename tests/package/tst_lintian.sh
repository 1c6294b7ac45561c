#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# lintian finds no error and no warning in the built package, its debug
# symbols package, the .changes and the .buildinfo. Hints of the lower
# levels are shown but do not fail.
# usage: tst_lintian.sh DEB_DIR
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=package.sh
source "$here/package.sh"
need lintian
deb_find "${1:?usage: tst_lintian.sh DEB_DIR}"

# The .changes names the .deb files and the .buildinfo: lintian reads them all.
output=$(lintian --pedantic --display-info --display-experimental --tag-display-limit 0 "$changes" 2>&1)
rc=$?
printf '%s\n' "$output" | grep -v '^running with root privileges' | sed -e '/^$/d' -e 's/^/# /'
grep -qE '^[EW]: ' <<<"$output" && die "lintian reports errors or warnings"
# Its exit code is 0 unless it finds an error or cannot run.
((rc == 0)) || die "lintian ended with exit code $rc"
pass "lintian: no error, no warning in $(basename "$changes") and the files it names"

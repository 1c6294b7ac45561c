# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by the tests of the built package, sourced: the package that
# package.build left in DEB_DIR, and the checks of tests/checks.sh.
#
# deb_find DEB_DIR   sets deb (the .deb), changes and buildinfo, or skips

# shellcheck source-path=SCRIPTDIR source=../checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

deb_find() {
    local dir=$1 arch
    [[ -d $dir ]] || skip "no package: $dir is missing (package.build skipped or did not run)"
    arch=$(dpkg --print-architecture)
    deb=$(find "$dir" -maxdepth 1 -name "tervalo_*_$arch.deb" | head -n 1)
    changes=$(find "$dir" -maxdepth 1 -name "tervalo_*_$arch.changes" | head -n 1)
    buildinfo=$(find "$dir" -maxdepth 1 -name "tervalo_*_$arch.buildinfo" | head -n 1)
    [[ -n $deb && -n $changes && -n $buildinfo ]] ||
        skip "no package in $dir: package.build skipped or did not run"
}

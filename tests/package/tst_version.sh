#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The version and its date are written once, in the top entry of
# debian/changelog: the build's project version, the program's version
# header, the metadata and the manual page say the same, no other file of
# the checkout repeats it, and a new entry (dch -v) reaches the metadata
# and the manual page of a build configured after it.
#
# usage: tst_version.sh SOURCE_DIR BUILD_DIR PROJECT_VERSION APP_ID
set -euo pipefail
source_dir=${1:?usage: tst_version.sh SOURCE_DIR BUILD_DIR PROJECT_VERSION APP_ID}
build=${2:?usage: tst_version.sh SOURCE_DIR BUILD_DIR PROJECT_VERSION APP_ID}
project_version=${3:?usage: tst_version.sh SOURCE_DIR BUILD_DIR PROJECT_VERSION APP_ID}
id=${4:?usage: tst_version.sh SOURCE_DIR BUILD_DIR PROJECT_VERSION APP_ID}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source-path=SCRIPTDIR source=../checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
need dpkg-parsechangelog

# What a build tree says: "version date" of its metadata and of its manual page.
metainfo_release() {
    sed -n 's|.*<release version="\([^"]*\)" date="\([^"]*\)"/>.*|\1 \2|p' \
        "$1/src/linux/$id.metainfo.xml"
}
manual_release() {
    sed -n 's|^\.TH TERVALO 1 \([^ ]*\) "Tervalo \([^"]*\)".*|\2 \1|p' "$1/src/linux/tervalo.1"
}
# The date of an entry as its writer wrote it, YYYY-MM-DD.
entry_date() {
    date -d "$(dpkg-parsechangelog -l "$1" -S Date | awk '{print $2, $3, $4}')" +%F
}
header_version() {
    sed -n 's|^#define TERVALO_VERSION "\(.*\)"$|\1|p' "$1/src/version.h"
}

changelog=$source_dir/debian/changelog
version=$(dpkg-parsechangelog -l "$changelog" -S Version)
date=$(entry_date "$changelog")
echo "# debian/changelog: $version of $date"
check "CMake's project version" "$project_version" "$version"
check "the program's version header" "$(header_version "$build")" "$version"
check "metadata: release and date" "$(metainfo_release "$build")" "$version $date"
check "manual page: version and date" "$(manual_release "$build")" "$version $date"

# No other file holds the version; it would be the copy that goes stale.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    check "files besides debian/changelog that write $version" \
        "$(git -C "$source_dir" grep -lF "$version" -- . ':!debian/changelog' || true)" ""
else
    echo "# not a git checkout: the other files are not searched"
fi

# A new changelog entry, in a copy of the tree, as dch -v writes it.
next=${version%.*}.$((${version##*.} + 1))
tree=$scratch/tree
mkdir "$tree"
tar -C "$source_dir" --exclude='./build*' --exclude='./.git' -cf - . | tar -C "$tree" -xf -
if command -v dch >/dev/null; then
    (cd "$tree" && DEBFULLNAME="Tervalo tests" DEBEMAIL=tests@tervalo.invalid \
        dch -v "$next" --distribution unstable --force-distribution "A new version." >/dev/null 2>&1)
else
    entry=$(printf 'tervalo (%s) unstable; urgency=medium\n\n  * A new version.\n\n -- Tervalo tests <tests@tervalo.invalid>  %s\n\n' \
        "$next" "$(date -R)")
    printf '%s\n' "$entry" | cat - "$changelog" >"$tree/debian/changelog"
fi
next_date=$(entry_date "$tree/debian/changelog")
check "the new entry" "$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)" "$next"
cmake -S "$tree" -B "$scratch/build" -DTERVALO_BUILD_TESTS=OFF -DTERVALO_BUILD_BENCH=OFF \
    >"$scratch/cmake.log" 2>&1 || { cat "$scratch/cmake.log" >&2; exit 1; }
check "after dch -v: the version header" "$(header_version "$scratch/build")" "$next"
check "after dch -v: the metadata" "$(metainfo_release "$scratch/build")" "$next $next_date"
check "after dch -v: the manual page" "$(manual_release "$scratch/build")" "$next $next_date"

checks_done

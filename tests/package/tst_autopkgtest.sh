#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The package's own tests (debian/tests) as Debian runs them: autopkgtest
# installs the built package into a fresh bookworm testbed (autopkgtest-virt-
# unshare, its root file system made by mmdebstrap from this machine's apt
# sources and kept in the build tree for the next run). The unit tests are
# left out here: the package build has just run them (dh_auto_test).
# Skipped where autopkgtest is not installed: it is not among the install
# groups, for it needs user namespaces and a second system's download.
# usage: tst_autopkgtest.sh SOURCE_DIR DEB_DIR CACHE_DIR
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=package.sh
source "$here/package.sh"
source_dir=${1:?usage: tst_autopkgtest.sh SOURCE_DIR DEB_DIR CACHE_DIR}
deb_dir=${2:?usage: tst_autopkgtest.sh SOURCE_DIR DEB_DIR CACHE_DIR}
cache=${3:?usage: tst_autopkgtest.sh SOURCE_DIR DEB_DIR CACHE_DIR}

for tool in autopkgtest autopkgtest-virt-unshare mmdebstrap; do
    command -v "$tool" >/dev/null || skip "$tool not installed (apt-get install autopkgtest mmdebstrap uidmap)"
done
unshare --map-auto --map-root-user --mount true 2>/dev/null ||
    skip "no user namespace with subordinate ids for $(id -un) here (/etc/subuid), which autopkgtest-virt-unshare needs"
deb_find "$deb_dir"

# shellcheck source=/dev/null
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
tarball=$cache/$release.tar
if [[ ! -s $tarball ]]; then
    sources=()
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [[ -s $file ]] && grep -q -v -E '^[[:space:]]*(#|$)' "$file" && sources+=("$file")
    done
    mkdir -p "$cache"
    mmdebstrap --variant=apt "$release" "$cache/new-$release.tar" "${sources[@]}" >"$cache/mmdebstrap.log" 2>&1 || {
        tail -n 20 "$cache/mmdebstrap.log" >&2
        die "mmdebstrap could not make the testbed's root file system"
    }
    mv "$cache/new-$release.tar" "$tarball"
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The tests need the package's debian/ alone, not the build trees.
mkdir "$scratch/tree"
cp -r "$source_dir/debian" "$scratch/tree/"
rc=0
autopkgtest --setup-commands="apt-get update" --skip-test unit --output-dir "$scratch/out" "$deb" "$scratch/tree/" \
    -- unshare --release "$release" --tarball "$tarball" >"$scratch/log" 2>&1 || rc=$?
sed -n '/@@@@@@@@@@@@@@@@@@@@ summary/,$p' "$scratch/log"
case $rc in
    0) pass "autopkgtest: every test passed" ;;
    2) pass "autopkgtest: passed, some tests skipped" ;;
    *)
        tail -n 40 "$scratch/log" >&2
        die "autopkgtest ended with code $rc"
        ;;
esac

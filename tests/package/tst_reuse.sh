#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Every file of the source tree states its copyright and licence, and every
# licence it names is in LICENSES/: reuse lint passes.
# usage: tst_reuse.sh SOURCE_DIR
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=package.sh
source "$here/package.sh"
source_dir=${1:?usage: tst_reuse.sh SOURCE_DIR}
need reuse
root=$source_dir
# In a git checkout reuse leaves out what .gitignore names; elsewhere (a
# source tarball) the build trees are left out of a copy.
if ! git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    tar -C "$source_dir" --exclude='./build*' --exclude='./obj-*' -cf - . | tar -C "$root" -xf -
fi
output=$(reuse --root "$root" lint 2>&1)
rc=$?
# shellcheck disable=SC2001  # every line, not one
sed 's/^/# /' <<<"$output" | tail -n 20
((rc == 0)) || die "reuse lint found files without copyright or licence"
pass "reuse lint"

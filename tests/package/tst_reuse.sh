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
need reuse
output=$(reuse --root "${1:?usage: tst_reuse.sh SOURCE_DIR}" lint 2>&1)
rc=$?
sed 's/^/# /' <<<"$output" | tail -n 20
((rc == 0)) || fail "reuse lint found files without copyright or licence"
echo "ok - reuse lint"

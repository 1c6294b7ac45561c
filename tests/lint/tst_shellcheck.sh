#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Every shell script of the checkout passes shellcheck: the files git knows
# whose first line starts a shell, and the sourced parts named *.sh.
# usage: tst_shellcheck.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: tst_shellcheck.sh SOURCE_DIR}
# shellcheck source-path=SCRIPTDIR source=../checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
need shellcheck git
cd "$source_dir"
files=$(git ls-files 2>/dev/null) || skip "$source_dir is not a git checkout"

scripts=()
while IFS= read -r file; do
    [[ -f $file ]] || continue
    if [[ $file == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*[/ ](ba|da)?sh([[:space:]]|$)'; then
        scripts+=("$file")
    fi
done <<<"$files"
((${#scripts[@]} > 0)) || die "no shell script found in $source_dir"

# -x follows the files a script sources, as its directives name them.
shellcheck -x "${scripts[@]}" || die "shellcheck finds faults"
pass "shellcheck: ${#scripts[@]} scripts clean"

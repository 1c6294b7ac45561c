#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Every shell script of the checkout passes shellcheck: the files git knows
# whose first line starts a shell, and the sourced parts named *.sh.
# usage: tst_shellcheck.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: tst_shellcheck.sh SOURCE_DIR}
command -v shellcheck >/dev/null || { echo "SKIP: shellcheck not found (scripts/install-deps installs it)"; exit 77; }
command -v git >/dev/null || { echo "SKIP: git not found"; exit 77; }
cd "$source_dir"
files=$(git ls-files 2>/dev/null) || { echo "SKIP: $source_dir is not a git checkout"; exit 77; }

scripts=()
while IFS= read -r file; do
    [[ -f $file ]] || continue
    if [[ $file == *.sh ]] || head -n 1 "$file" | grep -qE '^#!.*[/ ](ba|da)?sh([[:space:]]|$)'; then
        scripts+=("$file")
    fi
done <<<"$files"
((${#scripts[@]} > 0)) || { echo "FAIL - no shell script found in $source_dir"; exit 1; }

# -x follows the files a script sources, as its directives name them.
shellcheck -x "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts clean"

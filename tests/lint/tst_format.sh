#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Every C++ file git knows is as clang-format writes it with the committed
# .clang-format (make format rewrites them).
# usage: tst_format.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: tst_format.sh SOURCE_DIR}
command -v clang-format >/dev/null || { echo "SKIP: clang-format not found (scripts/install-deps test installs it)"; exit 77; }
command -v git >/dev/null || { echo "SKIP: git not found"; exit 77; }
cd "$source_dir"
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null) || { echo "SKIP: $source_dir is not a git checkout"; exit 77; }
mapfile -t sources < <(while IFS= read -r file; do [[ -f $file ]] && echo "$file"; done <<<"$files")
((${#sources[@]} > 0)) || { echo "FAIL - no C++ file found in $source_dir"; exit 1; }

# Each fault as file:line with clang-format's own suggestion.
if ! clang-format --dry-run -Werror "${sources[@]}"; then
    echo "FAIL - not as $(clang-format --version | sed 's/.*version /clang-format /') formats it; run make format"
    exit 1
fi
echo "clang-format: ${#sources[@]} files as formatted"

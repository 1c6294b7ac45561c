#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Every C++ file git knows is as clang-format writes it with the committed
# .clang-format (make format rewrites them).
# usage: tst_format.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: tst_format.sh SOURCE_DIR}
# shellcheck source-path=SCRIPTDIR source=../checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
need clang-format git
cd "$source_dir"
files=$(git ls-files '*.cpp' '*.h' 2>/dev/null) || skip "$source_dir is not a git checkout"
mapfile -t sources < <(while IFS= read -r file; do [[ -f $file ]] && echo "$file"; done <<<"$files")
((${#sources[@]} > 0)) || die "no C++ file found in $source_dir"

# Each fault as file:line with clang-format's own suggestion.
clang-format --dry-run -Werror "${sources[@]}" ||
    die "not as $(clang-format --version | sed 's/.*version /clang-format /') formats it; run make format"
pass "clang-format: ${#sources[@]} files as formatted"

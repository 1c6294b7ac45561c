#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# A software centre's catalogue takes the program: appstreamcli compose on
# the installed tree succeeds and lists the component with its icons at 64
# and 128 pixels.
# usage: tst_compose.sh BUILD_DIR APP_ID
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=package.sh
source "$here/package.sh"
build=${1:?usage: tst_compose.sh BUILD_DIR APP_ID}
id=${2:?usage: tst_compose.sh BUILD_DIR APP_ID}
need appstreamcli
[[ -x /usr/libexec/appstreamcli-compose ]] ||
    skip "appstreamcli compose is not installed (scripts/install-deps test installs appstream-compose)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

DESTDIR=$scratch/root cmake --install "$build" --prefix /usr >/dev/null || die "cmake --install failed"
output=$(appstreamcli compose --no-color --origin tervalo --result-root "$scratch/out" \
    --hints-dir "$scratch/hints" "$scratch/root" 2>&1) || {
    printf '%s\n' "$output" >&2
    die "appstreamcli compose failed"
}
printf '%s\n' "$output" | sed 's/^/# /'
catalogue=$(find "$scratch/out" -name 'tervalo.xml.gz' | head -n 1)
[[ -n $catalogue ]] || die "compose wrote no catalogue"
xml=$(zcat "$catalogue")
grep -qF "<id>$id</id>" <<<"$xml" || die "the catalogue lacks the component $id"
pass "the catalogue lists $id"
for size in 64 128; do
    if grep -qF "<icon type=\"cached\" width=\"$size\" height=\"$size\">$id.png</icon>" <<<"$xml" &&
        [[ -s $(dirname "$catalogue")/../icons/tervalo/${size}x$size/$id.png ]]; then
        pass "icon at $size pixels"
    else
        fail "no cached icon at $size pixels"
    fi
done
checks_done

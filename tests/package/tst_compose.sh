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

DESTDIR=$scratch/root cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
output=$(appstreamcli compose --no-color --origin tervalo --result-root "$scratch/out" \
    --hints-dir "$scratch/hints" "$scratch/root" 2>&1) || {
    printf '%s\n' "$output" >&2
    fail "appstreamcli compose failed"
}
printf '%s\n' "$output" | sed 's/^/# /'
catalogue=$(find "$scratch/out" -name 'tervalo.xml.gz' | head -n 1)
[[ -n $catalogue ]] || fail "compose wrote no catalogue"
xml=$(zcat "$catalogue")
grep -qF "<id>$id</id>" <<<"$xml" || fail "the catalogue lacks the component $id"
echo "ok - the catalogue lists $id"
failures=0
for size in 64 128; do
    if grep -qF "<icon type=\"cached\" width=\"$size\" height=\"$size\">$id.png</icon>" <<<"$xml" &&
        [[ -s $(dirname "$catalogue")/../icons/tervalo/${size}x$size/$id.png ]]; then
        echo "ok - icon at $size pixels"
    else
        echo "FAIL - no cached icon at $size pixels" >&2
        failures=$((failures + 1))
    fi
done
((failures == 0)) || exit 1

#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The packaged binary carries Debian's hardening: PIE, stack protector,
# fortified calls, full RELRO and immediate binding, as hardening-check and
# the build log tell.
# usage: tst_hardening.sh DEB_DIR
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=package.sh
source "$here/package.sh"
need hardening-check dpkg-deb
deb_dir=${1:?usage: tst_hardening.sh DEB_DIR}
deb_find "$deb_dir"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root" || die "dpkg-deb -x failed"

report=$(hardening-check --verbose "$root/usr/bin/tervalo" 2>&1)
# shellcheck disable=SC2001  # every line, not one
sed 's/^/# /' <<<"$report"
for feature in "Position Independent Executable" "Stack protected" "Read-only relocations" \
    "Immediate binding"; do
    if grep -q "^ $feature: yes" <<<"$report"; then
        pass "$feature"
    else
        fail "$feature: $(grep "^ $feature:" <<<"$report")"
    fi
done

# Fortified calls show as __*_chk imports only where the compiler could not
# prove a call safe; when it proved every one, hardening-check finds none and
# says "only unprotected functions". Then the build log must show that the
# fortification was asked for on every compile, with optimisation on.
fortify=$(grep '^ Fortify Source functions:' <<<"$report")
if [[ $fortify == *": yes"* ]]; then
    pass "Fortify Source functions"
elif [[ $fortify == *"only unprotected functions found"* ]]; then
    compiles=$(grep -E '/usr/bin/c\+\+ .* -c ' "$deb_dir/build.log")
    count=$(grep -c . <<<"$compiles")
    unfortified=$(grep -vE -- '-D_FORTIFY_SOURCE=[23]' <<<"$compiles" | grep -c . || true)
    unoptimised=$(grep -vE -- '-O[23s]' <<<"$compiles" | grep -c . || true)
    if ((count > 0 && unfortified == 0 && unoptimised == 0)); then
        pass "Fortify Source: all $count compiles with -D_FORTIFY_SOURCE and -O2; every call was proved safe at compile time"
    else
        fail "Fortify Source: $count compiles, $unfortified without -D_FORTIFY_SOURCE, $unoptimised without optimisation"
    fi
else
    fail "$fortify"
fi
checks_done

#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# scripts/install-deps as a new system meets it, against an empty dpkg
# database (DPKG_ADMINDIR), so that every package is missing: a user gets
# the one command for all the groups asked for, the i386 architecture
# included; root gets one line per group, apt's output in the log, a line
# while another apt run holds the lock, and apt's last lines when it fails.
# apt-get and dpkg --add-architecture are stand-ins that record what they
# are asked, for nothing here may change the system or hold its lock.
# usage: tst_install_deps.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: tst_install_deps.sh SOURCE_DIR}
script=$source_dir/scripts/install-deps
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source-path=SCRIPTDIR source=../checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"

mkdir -p "$scratch/dpkg/info" "$scratch/bin"
touch "$scratch/dpkg/status" "$scratch/dpkg/available"
# A copy the user may read wherever the checkout is (a clone in /root).
cp "$script" "$scratch/install-deps"
chmod -R a+rX "$scratch"
export DPKG_ADMINDIR=$scratch/dpkg
# Every package each group names, as the script lists them.
packages() {
    bash -c 'source <(sed -n "/^run=(/,/^groups=/p" "$1" | sed "\$d"); for g in "${@:2}"; do
        declare -n list=$g; printf "%s\n" "${list[@]}"; done' _ "$script" "$@" | awk '!seen[$0]++'
}

# A user: one command for everything, and a failure.
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    command -v setpriv >/dev/null && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    as_user=(env)
fi
if ((${#as_user[@]} > 0)); then
    rc=0
    "${as_user[@]}" env DPKG_ADMINDIR="$DPKG_ADMINDIR" APT_LOG=/nonexistent/apt.log \
        "$scratch/install-deps" run test package windows >"$scratch/out" 2>&1 || rc=$?
    check "a user: exit code 1" "$rc" 1
    check "a user: one command" "$(grep -c 'apt-get install' "$scratch/out")" 1
    command=$(grep 'apt-get install' "$scratch/out" || true)
    check "a user: the i386 architecture first" \
        "$(grep -c '^  dpkg --add-architecture i386 && apt-get update && apt-get install -y --no-install-recommends ' <<<"$command")" 1
    check "a user: every package of the four groups, once" \
        "$(tr ' ' '\n' <<<"${command#*--no-install-recommends }" | sort)" "$(packages run test package windows | sort)"
else
    echo "# setpriv not found: the user's case is not checked"
fi

# Root, with stand-ins for apt-get and dpkg --add-architecture.
if [[ $(id -u) -ne 0 ]]; then
    echo "# not root: the installing case is not checked"
    checks_done
    exit
fi
cat >"$scratch/bin/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get $*" >>"$STAND_IN_LOG"
if [ "$1" = update ] && [ "$(grep -c '^apt-get update' "$STAND_IN_LOG")" -le 2 ]; then
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (apt-get)"
    exit 100
fi
if [ "$1" = install ] && [ -n "${STAND_IN_FAIL:-}" ]; then
    echo "E: Unable to locate package $STAND_IN_FAIL"
    exit 100
fi
echo "Reading package lists..."
EOF
cat >"$scratch/bin/dpkg" <<'EOF'
#!/bin/sh
if [ "$1" = --add-architecture ]; then
    echo "dpkg $*" >>"$STAND_IN_LOG"
    exit 0
fi
exec /usr/bin/dpkg "$@"
EOF
chmod +x "$scratch/bin/apt-get" "$scratch/bin/dpkg"
export STAND_IN_LOG=$scratch/stand-in.log APT_LOG=$scratch/build/apt.log
PATH=$scratch/bin:$PATH "$script" run windows >"$scratch/out" 2>&1
windows_only=$(packages windows | grep -vxF -f <(packages run) | tr '\n' ' ')
check "root: the architecture, one line per group, the wait said once, the count" "$(cat "$scratch/out")" \
    "install-deps: adding the i386 architecture
install-deps: run: $(packages run | tr '\n' ' ' | sed 's/ $//')
install-deps: windows: ${windows_only% }
install-deps: waiting for another apt or dpkg run to finish (the dpkg lock is held)
install-deps: installed $(packages run windows | wc -l) package(s); apt's output is in $APT_LOG"
check "root: i386 added, update tried until the lock is free, one install" \
    "$(cut -d' ' -f1-3 "$STAND_IN_LOG" | tr '\n' ',')" \
    "dpkg --add-architecture i386,apt-get update,apt-get update,apt-get update,apt-get install -y,"
check "root: apt's own output only in the log" "$(grep -c 'Reading package lists' "$APT_LOG")" 2

: >"$STAND_IN_LOG"
rc=0
STAND_IN_FAIL=tervalo-nothing PATH=$scratch/bin:$PATH "$script" icons >"$scratch/out" 2>&1 || rc=$?
check "root: a failing apt ends it with code 1" "$rc" 1
check "root: and shows apt's last lines" "$(grep -c 'E: Unable to locate package tervalo-nothing' "$scratch/out")" 1
checks_done

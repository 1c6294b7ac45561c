#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Short of file descriptors or of threads, the program ends with exit code 1
# and one line, as without a display, instead of waiting for ever: Qt does
# not always say when it runs out of descriptors, and waits on its display
# connection for a thread it could not start. A low soft limit on
# descriptors that the hard limit lets it raise is no lack.
#
# usage: tst_resource_limits.sh PROGRAM
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=desktop.sh
source "$here/desktop.sh"
program=${1:?usage: tst_resource_limits.sh PROGRAM}
command -v prlimit >/dev/null || skip "prlimit not found (scripts/install-deps installs util-linux)"

# Runs the program with the given prefix (prlimit ...) and checks that it
# ends within 20 s with exit code 1 and the one line matching the pattern.
check_ends() {
    local name=$1 pattern=$2
    shift 2
    "$@" >"$desktop_dir/out" 2>"$desktop_dir/err" &
    program_pid=$!
    program_wait 20
    check "$name: the program ends with exit code 1" "$program_rc" 1
    check "$name: one line on standard error" "$(wc -l <"$desktop_dir/err")" 1
    check "$name: the line says why" "$(grep -c "$pattern" "$desktop_dir/err")" 1
    sed 's/^/    # /' "$desktop_dir/err" | head -n 5
}

desktop_start

check_ends "8 file descriptors, hard limit" \
    '^tervalo: too few file descriptors for the window system: [0-9]* free under the limit of 8 (ulimit -n), [0-9]* needed$' \
    prlimit --nofile=8:8 "$program"

# Raised as far as the program needs: the window maps, and the program
# still answers its window manager (closing the window ends it).
program_start "$program" prlimit --nofile=8:4096
wmctrl -i -c "$main_window"
program_wait 20
check "8 file descriptors, soft limit: the window closes and the program ends with 0" "$program_rc" 0

# One process for the user: no thread can start. Root is not held to the
# limit, so the program runs as nobody there, from a copy it can read.
user=()
if [[ $(id -u) -eq 0 ]]; then
    command -v setpriv >/dev/null || skip "setpriv not found (scripts/install-deps installs util-linux)"
    user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chmod 0711 "$desktop_dir"
    install -m 0755 "$program" "$desktop_dir/tervalo"
    program=$desktop_dir/tervalo
fi
check_ends "one process" \
    '^tervalo: the window system cannot start a thread: .* (the limit of processes, ulimit -u, or of tasks reached)$' \
    env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u XDG_CACHE_HOME "${user[@]}" prlimit --nproc=1 "$program"

checks_done

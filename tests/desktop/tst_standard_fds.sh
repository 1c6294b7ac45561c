#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Started with standard input, output or error closed, the program keeps
# them for /dev/null: the files it opens later (the toolkit's event
# descriptors, its display connection) must not take their places, where its
# messages would go into them.
# usage: tst_standard_fds.sh PROGRAM (on Qt's offscreen platform)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
program=${1:?usage: tst_standard_fds.sh PROGRAM}
export QT_QPA_PLATFORM=offscreen

# What each of the process's descriptors 0-2 is, once the toolkit runs.
descriptors() {
    local pid=$1 fd
    for fd in 0 1 2; do
        printf '%s=%s ' "$fd" "$(readlink "/proc/$pid/fd/$fd" 2>/dev/null || echo closed)"
    done
}

# The toolkit is up once the process holds an eventfd (its event loop's).
wait_for_toolkit() {
    local pid=$1
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || return 1
        for link in /proc/"$pid"/fd/*; do
            [[ $(readlink "$link" 2>/dev/null) == 'anon_inode:[eventfd]' ]] && return 0
        done
        sleep 0.1
    done
    return 1
}

# Starts the program in the background with the descriptors named closed.
start_closed() {
    case $1 in
        2) "$program" 2>&- & ;;
        12) "$program" 1>&- 2>&- & ;;
        012) "$program" 0<&- 1>&- 2>&- & ;;
    esac
}

# name | the descriptors closed
cases=(
    "standard error closed|2"
    "standard output and error closed|12"
    "all three closed|012"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name closing <<<"$entry"
    start_closed "$closing"
    pid=$!
    if ! wait_for_toolkit "$pid"; then
        fail "$name: the program did not start its toolkit"
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        continue
    fi
    got=$(descriptors "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    # Those left open are this script's own; the closed ones /dev/null.
    bad=0
    for fd in 0 1 2; do
        if [[ $closing == *"$fd"* && $got != *"$fd=/dev/null "* ]]; then
            bad=1
        fi
    done
    if ((bad)); then
        fail "$name: $got"
    else
        pass "$name: $got"
    fi
done
checks_done

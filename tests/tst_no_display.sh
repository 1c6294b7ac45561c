#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Without a display the program says so in one line and fails, rather than
# aborting with the toolkit's messages and a core dump.
# usage: tst_no_display.sh PROGRAM
set -euo pipefail
program=${1:?usage: tst_no_display.sh PROGRAM}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A display number nothing listens on, as a path or an abstract socket.
free_display() {
    local n
    for ((n = 600; n < 1000; ++n)); do
        [[ -e /tmp/.X11-unix/X$n ]] || grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix || {
            echo ":$n"
            return
        }
    done
    return 1
}
display=$(free_display)

# name | environment | the line expected on standard error
cases=(
    "no display at all||tervalo: no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set"
    "X display not there|DISPLAY=$display|tervalo: cannot open the display \"$display\""
    "Wayland display not there|WAYLAND_DISPLAY=tervalo-none|tervalo: cannot open the display \"tervalo-none\""
    "neither display there|DISPLAY=$display WAYLAND_DISPLAY=tervalo-none|tervalo: cannot open the display \"$display\" or \"tervalo-none\""
    "unknown window system|QT_QPA_PLATFORM=tervalo-none|tervalo: cannot start the window system \"tervalo-none\" named by QT_QPA_PLATFORM"
)

failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name settings expected <<<"$entry"
    rc=0
    # shellcheck disable=SC2086  # the settings are words for env
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        XDG_RUNTIME_DIR="$scratch" $settings "$program" >"$scratch/out" 2>"$scratch/err" || rc=$?
    got=$(cat "$scratch/err")
    if [[ $rc -ne 1 || $got != "$expected" || -s $scratch/out ]]; then
        echo "FAIL - $name: exit code $rc, standard error:" >&2
        sed 's/^/    /' "$scratch/err" >&2
        echo "  expected exit code 1 and: $expected" >&2
        failures=$((failures + 1))
    else
        echo "ok - $name"
    fi
done
((failures == 0))

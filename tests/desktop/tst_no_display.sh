#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Without a display the program says so in one line and fails, rather than
# aborting with the toolkit's messages and a core dump; without the toolkit's
# plugin for the display there is, it names the package to install.
# usage: tst_no_display.sh PROGRAM
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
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

# A copy of the program that finds Qt's platform plugins in a directory of
# its own holding only the X11 and offscreen ones, as on a system without
# qt6-wayland: Qt reads the plugin directory from a qt.conf beside the
# program, and looks nowhere else.
plugins=$(dirname "$(find /usr/lib /usr/local/lib -path '*/plugins/platforms/libqxcb.so' -print -quit 2>/dev/null)")
without_wayland=
if [[ -d $plugins ]]; then
    mkdir -p "$scratch/bin" "$scratch/plugins/platforms"
    cp "$program" "$scratch/bin/tervalo"
    printf '[Paths]\nPlugins=%s\n' "$scratch/plugins" >"$scratch/bin/qt.conf"
    ln -s "$plugins/libqxcb.so" "$plugins/libqoffscreen.so" "$scratch/plugins/platforms/"
    without_wayland=$scratch/bin/tervalo
fi

# name | environment (after XDG_RUNTIME_DIR, for env: -u first) | the line
# expected on standard error | program
wayland_missing="Qt's Wayland platform plugin for the display \"wayland-0\" is missing: install the package qt6-wayland"
cases=(
    "no display at all||tervalo: no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set"
    "X display not there|DISPLAY=$display|tervalo: cannot open the display \"$display\""
    "X display not there in a Wayland session|DISPLAY=$display XDG_SESSION_TYPE=wayland|tervalo: cannot open the display \"$display\""
    "Wayland display not there|WAYLAND_DISPLAY=tervalo-none|tervalo: cannot open the display \"tervalo-none\""
    "neither display there|DISPLAY=$display WAYLAND_DISPLAY=tervalo-none|tervalo: cannot open the display \"$display\" or \"tervalo-none\""
    # libwayland's own complaint about a missing XDG_RUNTIME_DIR stays out.
    "Wayland display not there, no XDG_RUNTIME_DIR|-u XDG_RUNTIME_DIR WAYLAND_DISPLAY=tervalo-none|tervalo: cannot open the display \"tervalo-none\""
    "neither display there, no XDG_RUNTIME_DIR|-u XDG_RUNTIME_DIR DISPLAY=$display WAYLAND_DISPLAY=tervalo-none|tervalo: cannot open the display \"$display\" or \"tervalo-none\""
    "unknown window system|QT_QPA_PLATFORM=tervalo-none|tervalo: cannot start the window system \"tervalo-none\" named by QT_QPA_PLATFORM"
    "named Wayland compositor not there|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=tervalo-none|tervalo: cannot start the window system \"wayland\" named by QT_QPA_PLATFORM"
    "named Wayland, no XDG_RUNTIME_DIR|-u XDG_RUNTIME_DIR QT_QPA_PLATFORM=wayland|tervalo: cannot start the window system \"wayland\" named by QT_QPA_PLATFORM"
    "named Wayland then X11, neither there, no XDG_RUNTIME_DIR|-u XDG_RUNTIME_DIR QT_QPA_PLATFORM=wayland;xcb DISPLAY=$display|tervalo: cannot start the window system \"wayland;xcb\" named by QT_QPA_PLATFORM"
)
if [[ -n $without_wayland ]]; then
    cases+=(
        "no Wayland plugin|WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland|tervalo: $wayland_missing|$without_wayland"
        "no Wayland plugin, X display not there|DISPLAY=$display WAYLAND_DISPLAY=wayland-0|tervalo: cannot open the display \"$display\"; $wayland_missing|$without_wayland"
        "no Wayland plugin, named by QT_QPA_PLATFORM|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0|tervalo: cannot start the window system \"wayland\" named by QT_QPA_PLATFORM: Qt's Wayland platform plugin is missing: install the package qt6-wayland|$without_wayland"
        "no Wayland plugins, both named by QT_QPA_PLATFORM|QT_QPA_PLATFORM=wayland-egl;wayland;xcb DISPLAY=$display|tervalo: cannot start the window system \"wayland-egl;wayland;xcb\" named by QT_QPA_PLATFORM: Qt's platform plugin \"wayland-egl\" is missing: install the package qt6-wayland; Qt's Wayland platform plugin is missing: install the package qt6-wayland|$without_wayland"
    )
else
    echo "# Qt's X11 platform plugin not found: the cases without the Wayland plugin are left out"
fi

for entry in "${cases[@]}"; do
    IFS='|' read -r name settings expected run <<<"$entry"
    rc=0
    # shellcheck disable=SC2086  # the settings are words for env
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u QT_PLUGIN_PATH \
        -u QT_QPA_PLATFORM_PLUGIN_PATH \
        XDG_RUNTIME_DIR="$scratch" env $settings "${run:-$program}" >"$scratch/out" 2>"$scratch/err" || rc=$?
    got=$(cat "$scratch/err")
    if [[ $rc -ne 1 || $got != "$expected" || -s $scratch/out ]]; then
        fail "$name: exit code $rc, standard error:"
        sed 's/^/    /' "$scratch/err" >&2
        echo "  expected exit code 1 and: $expected" >&2
    else
        pass "$name"
    fi
done
checks_done

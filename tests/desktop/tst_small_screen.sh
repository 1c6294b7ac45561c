#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Both windows at their absolute places on a screen too small for them:
# the window manager moves neither to fit.
#
# usage: tst_small_screen.sh PROGRAM     (XSHOT names the screen reader)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export SCREEN=640x480x24
# shellcheck source-path=SCRIPTDIR source=desktop.sh
source "$here/desktop.sh"
program=${1:?usage: tst_small_screen.sh PROGRAM}

desktop_start
program_start "$program"
window=$main_window
corner_is() { [[ $(outer_corner "$1") == "$2" ]]; }

layout_read
read -r corner_x corner_y _ _ <<<"${layout[MainWindow]}"
read -r help_x help_y help_width help_height <<<"${layout[HelpWindow]}"
read -r -a help_item <<<"$(centre HelpItem)"
click_at "$window" "${help_item[@]}"
wait_for 10 test "$(program_windows | wc -l)" -eq 2 || die "HELP opened no window"
help=$(program_windows | grep -vx "$window")
wait_for 10 has_frame_extents "$help" || die "the help window got no frame"
[[ $wm != openbox ]] || wait_for 10 corner_is "$help" "$help_x $help_y" || true
# The window manager may move a window once it is shown: give it time.
sleep 0.5

# Openbox leaves a window placed by its program where it asked to be, even
# partly off the screen. Xfwm4 and metacity move every new window fully onto
# the screen, and only as far as that takes: that is checked of them.
outer_box() {
    local left right top bottom x y width height
    read -r left right top bottom <<<"$(frame_extents "$1")"
    read -r x y <<<"$(outer_corner "$1")"
    read -r _ _ width height <<<"$(client_geometry "$1")"
    echo "$x $y $((x + left + width + right)) $((y + top + height + bottom))"
}
if [[ $wm == openbox ]]; then
    check "main window: outer top-left corner on a 640 x 480 screen" "$(outer_corner "$window")" \
        "$corner_x $corner_y"
    check "help window: outer top-left corner on a 640 x 480 screen" "$(outer_corner "$help")" "$help_x $help_y"
else
    read -r x y right bottom <<<"$(outer_box "$window")"
    check "main window: moved left just onto the screen, at its height" "$right $y" "640 $corner_y"
    read -r x y right bottom <<<"$(outer_box "$help")"
    check "help window: moved just onto the screen" "$right $bottom" "640 480"
fi
read -r _ _ width height <<<"$(client_geometry "$help")"
check "help window: client area, not shrunk to the screen" "$width x $height" "$help_width x $help_height"
check "help window: placed where asked, as the user's position (USPosition)" \
    "$(xprop -id "$help" WM_NORMAL_HINTS | grep -c "user specified location: $help_x, $help_y")" 1

checks_done

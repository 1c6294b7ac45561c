#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The main window on a real X desktop with a window manager: where it appears
# and how the desktop sees it, lookups by real key presses and clicks,
# minimizing and restoring, and closing through the window manager.
#
# usage: tst_main_window.sh PROGRAM
# XSHOT names the screen reader; with SCREENSHOT set, a PNG of the whole
# window after the lookups is also saved there.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=desktop.sh
source "$here/desktop.sh"
program=${1:?usage: tst_main_window.sh PROGRAM}

desktop_start
program_start "$program"
window=$main_window
layout_read
# The corner is absolute; the client area grows with a larger font, as the
# program builds it.
read -r corner_x corner_y _ _ <<<"${layout[MainWindow]}"
read -r _ _ client_width client_height <<<"${place[Window]}"
corner="$corner_x $corner_y"

corner_is() { [[ $(outer_corner "$1") == "$2" ]]; }

# Qt places the frame only once the window manager has reported its extents.
wait_for 10 corner_is "$window" "$corner" || true
check "outer top-left corner" "$(outer_corner "$window")" "$corner"
read -r _ _ width height <<<"$(client_geometry "$window")"
check "client area, menu bar included" "$width x $height" "$client_width x $client_height"
check "caption" "$(window_name "$window")" "$main_caption"
check "window class" "$(xprop -id "$window" WM_CLASS | awk -F'"' '{print $4}')" quorbel
check "the window icon is set" \
    "$(xprop -id "$window" _NET_WM_ICON | grep -c 'Icon (16 x 16)')" 1

# One task-bar entry: the main window is managed, not skipped, not transient.
check "managed windows of the program" "$(program_windows)" "$window"
check "main window not skipped by the task bar" \
    "$(net_wm_state "$window" | grep -c _NET_WM_STATE_SKIP_TASKBAR || true)" 0
check "main window transient for nothing" \
    "$(xprop -id "$window" WM_TRANSIENT_FOR | grep -c 'window id' || true)" 0

active_is() { [[ $(xdotool getactivewindow) == "$(($1))" ]]; }
wait_for 10 active_is "$window" || die "the window manager did not activate the main window"

# The window on the screen is laid out as the layout printer says.
read -r _ _ _ menu <<<"${place[MainMenu]}"
echo "# menu bar: $menu pixels high"
read -r x y w h <<<"${place[AddressList]}"
check "the address list ends where the layout says" "$(list_end_seen "$window")" $((y + h))
# Centres of the controls in client coordinates.
read -r -a host_edit <<<"$(centre HostEdit)"
read -r -a address_edit <<<"$(centre AddressEdit)"
read -r -a host_go <<<"$(centre HostGoButton)"
read -r -a my_ip <<<"$(centre MyIpButton)"
# The elapsed-time label, room for a longer text included.
read -r -a elapsed <<<"$(inset ElapsedLabel 0 0 40 18)"
read -r -a list <<<"${place[AddressList]}"
shots=$desktop_dir/shot

# Space right after start presses the host "GO": the focus starts there.
save_region "$window" "${elapsed[@]}" "$shots-elapsed-before.png"
xdotool key space
check "Space at start runs the lookup: the elapsed-time label changes" \
    "$(wait_for 20 regions_differ "$window" "${elapsed[@]}" "$shots-elapsed-after.png" \
        "$shots-elapsed-before.png" && echo changed)" changed

# F10 opens the menu bar as Alt does, with "HELP" highlighted; F10 again
# leaves it; F10 and Enter choose "HELP". The pointer stays off the bar.
xdotool mousemove 1000 700
bar=(0 0 120 "$menu")
sleep 0.3
save_region "$window" "${bar[@]}" "$shots-bar-before.png"
xdotool key F10
check "F10 highlights HELP on the menu bar" \
    "$(wait_for 10 regions_differ "$window" "${bar[@]}" "$shots-bar-open.png" \
        "$shots-bar-before.png" && echo highlighted)" highlighted
xdotool key F10
bar_back() { save_region "$window" "${bar[@]}" "$shots-bar-after.png" &&
    cmp -s "$shots-bar-before.png" "$shots-bar-after.png"; }
check "F10 again leaves the menu bar" "$(wait_for 10 bar_back && echo left)" left
xdotool key F10 Return
help_open() { [[ $(program_windows | wc -l) -eq 2 ]]; }
check "F10 and Enter open a help window" "$(wait_for 10 help_open && echo opened)" opened
help=$(program_windows | grep -vx "$window" || true)
[[ -n $help ]] && wmctrl -i -c "$help"
help_closed() { [[ $(program_windows) == "$window" ]]; }
wait_for 10 help_closed || die "the help window did not close"
wait_for 10 active_is "$window" || die "the main window did not become active again"

# Reads a field back as other programs see it, through the clipboard.
field_text_is() {
    click_at "$window" "$@"
    xdotool key ctrl+a ctrl+c
    wait_for 10 clipboard_is "$expected"
}

# A real click on the host "GO" runs the forward lookup. A dotted address
# is its own answer, with no name server asked.
click_at "$window" "${host_edit[@]}"
xdotool key ctrl+a
xdotool type --delay 30 192.0.2.7
click_at "$window" "${host_go[@]}"
expected=192.0.2.7
field_text_is "${address_edit[@]}" || true
check "clicking GO writes the first address into the address field" "$(clipboard_text)" 192.0.2.7

# "MY IP" fills the empty list.
save_region "$window" "${list[@]}" "$shots-list-before.png"
click_at "$window" "${my_ip[@]}"
check "clicking MY IP fills the list" \
    "$(wait_for 10 regions_differ "$window" "${list[@]}" "$shots-list-after.png" \
        "$shots-list-before.png" && echo changed)" changed

if [[ -n ${SCREENSHOT:-} ]]; then
    # The picture shows the usual first lookup.
    click_at "$window" "${host_edit[@]}"
    xdotool key ctrl+a
    xdotool type --delay 30 localhost
    click_at "$window" "${host_go[@]}"
    # The pointer away from the window, so no control shows a hover.
    xdotool mousemove 1000 700
    sleep 0.5
    read -r left right top bottom <<<"$(frame_extents "$window")"
    read -r x y <<<"$(outer_corner "$window")"
    "$XSHOT" png "$x" "$y" $((client_width + left + right)) $((client_height + top + bottom)) \
        "$SCREENSHOT"
    echo "# saved $SCREENSHOT"
fi

# Maximizing moves no control: the client area's first pixels stay as they were.
xdotool mousemove 1000 700
sleep 0.3
save_region "$window" 0 0 "$client_width" "$client_height" "$shots-normal.png"
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
wider() { read -r _ _ width _ <<<"$(client_geometry "$window")" && ((width > client_width)); }
wait_for 10 wider || die "the main window did not maximize"
same_region() { save_region "$window" 0 0 "$client_width" "$client_height" "$shots-maximized.png" &&
    cmp -s "$shots-normal.png" "$shots-maximized.png"; }
check "maximized: every control in its place" "$(wait_for 10 same_region && echo same)" same
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
wait_for 10 corner_is "$window" "$corner" || true
read -r _ _ width height <<<"$(client_geometry "$window")"
check "unmaximized: the size and place of before" "$width x $height at $(outer_corner "$window")" \
    "$client_width x $client_height at $corner"

# Minimizing and restoring: the focus returns to the control that had it.
click_at "$window" "${host_edit[@]}"
xdotool key ctrl+a
xdotool type --delay 30 192.0.2.9
xdotool windowminimize --sync "$window"
# The server may unmap it a moment after the window manager has answered.
check "minimized: the window is hidden" "$(wait_for 10 is_unmapped "$window" && echo hidden)" hidden
check "minimized: the window manager knows it as hidden" \
    "$(net_wm_state "$window" | grep -c _NET_WM_STATE_HIDDEN || true)" 1
timeout 10 xdotool windowactivate --sync "$window" 2>/dev/null || die "the main window was not restored"
# The window manager animates the frame back into place.
wait_for 10 corner_is "$window" "$corner" || true
check "restored: the window shows again" "$(is_viewable "$window" && echo shown)" shown
check "restored: at the same place" "$(outer_corner "$window")" "$corner"
# A key typed now lands in the field that had the focus before.
xdotool type --delay 30 1
xdotool key ctrl+a ctrl+c
expected=192.0.2.91
wait_for 10 clipboard_is "$expected" || true
check "restored: the focus is back in the host field" "$(clipboard_text)" "$expected"

# Alt+F4, the window manager's close, ends the program at once with code 0.
xdotool key alt+F4
program_wait 10
check "closing the main window ends the program with exit code 0" "$program_rc" 0

checks_done

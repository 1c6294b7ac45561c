#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Copying an address and the help windows on a real X desktop with a window
# manager: real double clicks on the list, the clipboard as another program
# (xclip) reads it, help windows as the window manager sees them, and the
# whole program minimized, restored and closed.
#
# usage: tst_copy_and_help.sh PROGRAM     (XSHOT names the screen reader)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=desktop.sh
source "$here/desktop.sh"
program=${1:?usage: tst_copy_and_help.sh PROGRAM}
read -r help_x help_y _ _ <<<"${layout[HelpWindow]}"
help_corner="$help_x $help_y"
export PATH=$PATH:/usr/sbin:/sbin

# Where it can, the program gets a network of its own with three
# documentation addresses on one interface, so "MY IP" lists known lines.
# Elsewhere it lists the computer's own addresses. Either way the list is
# read from the program's own network before it starts.
wrapper=$desktop_dir/own-network
cat >"$wrapper" <<EOF
#!/usr/bin/env bash
if [[ \${1:-} == --inside ]]; then
    shift
    ip link set lo up
    ip link add tvd0 type veth peer name tvd1 &&
        ip addr add 192.0.2.1/24 dev tvd0 &&
        ip addr add 198.51.100.1/24 dev tvd0 &&
        ip addr add 203.0.113.1/24 dev tvd0 &&
        ip link set tvd1 up && ip link set tvd0 up
fi >"$desktop_dir/network.log" 2>&1
ip -o link show >"$desktop_dir/links"
ip -4 -o addr show up >"$desktop_dir/addresses"
exec "\$@"
EOF
chmod +x "$wrapper"
namespaces=(--net)
[[ $(id -u) -eq 0 ]] || namespaces=(--map-root-user --net)
if command -v unshare >/dev/null && unshare "${namespaces[@]}" true 2>/dev/null; then
    run_in=(unshare "${namespaces[@]}" -- "$wrapper" --inside)
else
    echo "# no network namespace here: the list shows this computer's addresses"
    run_in=("$wrapper")
fi

desktop_start
program_start "$program" "${run_in[@]}"
window=$main_window

# The lines "MY IP" gives: every IPv4 address of an interface that is up,
# loopback left out, in the system's order; 127.0.0.1 alone if none.
mapfile -t loopbacks < <(awk -F': ' '/<[^>]*LOOPBACK/ {sub(/@.*/, "", $2); print $2}' \
    "$desktop_dir/links")
mapfile -t lines < <(awk -v skip=" ${loopbacks[*]} " '
    index(skip, " " $2 " ") == 0 {sub(/\/.*/, "", $4); print $4}' "$desktop_dir/addresses")
((${#lines[@]} > 0)) || lines=(127.0.0.1)
echo "# the list will show: ${lines[*]}"
last=${#lines[@]}

layout_read
read -r -a list <<<"${place[AddressList]}"
list_top=${list[1]}
read -r -a list_middle <<<"$(centre AddressList)"
read -r -a my_ip <<<"$(centre MyIpButton)"
read -r -a help_item <<<"$(centre HelpItem)"

copied_is() { wait_for 10 clipboard_is "$1" || true; }

# An empty list empties a clipboard that held text.
clipboard_offer "held text"
click_at "$window" "${list_middle[@]}" 1 2
copied_is ""
check "double click on the empty list empties the clipboard" "$(clipboard_text)" ""

shots=$desktop_dir/shot
save_region "$window" "${list[@]}" "$shots-list-before.png"
click_at "$window" "${my_ip[@]}"
wait_for 10 regions_differ "$window" "${list[@]}" "$shots-list-after.png" \
    "$shots-list-before.png" || die "MY IP did not fill the list"

# The line height, from the band of the first line, which "MY IP" selects;
# measured right of the texts, inside the frame.
read -r band_top band_height <<<"$(column_colours "$window" 220 "$list_top" 80 | awk '
    {colour[NR - 1] = $0} END {
        base = colour[NR - 2]
        for (row = 1; row < NR; ++row) if (colour[row] != colour[0] && colour[row] != base) break
        for (end = row; end < NR && colour[end] == colour[row]; ++end) {}
        print row, end - row
    }')"
((band_height >= 8 && band_height <= 40)) || die "implausible line height $band_height"
echo "# list lines: $band_height pixels high from row $band_top"
line_y() { echo $((list_top + band_top + ($1 - 1) * band_height + band_height / 2)); }

# Right after "MY IP" the first line is current; a right double click copies
# it wherever the pointer is, exactly the line and nothing more.
second=$((last > 1 ? 2 : 1))
click_at "$window" "${list_middle[0]}" "$(line_y "$second")" 3 2
copied_is "${lines[0]}"
check "right double click after MY IP copies the first line" \
    "$(clipboard_text | od -An -c | tr -s ' ')" "$(printf '%s' "${lines[0]}" | od -An -c | tr -s ' ')"

# A left double click copies the line under the pointer.
click_at "$window" "${list_middle[0]}" "$(line_y "$last")" 1 2
copied_is "${lines[last - 1]}"
check "left double click copies that line" \
    "$(clipboard_text | od -An -c | tr -s ' ')" "$(printf '%s' "${lines[last - 1]}" | od -An -c | tr -s ' ')"

# Right and middle presses move neither the current line nor the selection.
for button in 3 2; do
    clipboard_offer "held text"
    click_at "$window" "${list_middle[0]}" "$(line_y 1)" "$button" 2
    copied_is "${lines[last - 1]}"
    check "button $button double click on line 1 copies the current line $last" \
        "$(clipboard_text)" "${lines[last - 1]}"
done

# "HELP" twice: two help windows, one over the other.
click_at "$window" "${help_item[@]}"
wait_for 10 test "$(program_windows | wc -l)" -eq 2 || die "HELP opened no window"
click_at "$window" "${help_item[@]}"
wait_for 10 test "$(program_windows | wc -l)" -eq 3 || die "the second HELP opened no window"
mapfile -t helps < <(program_windows | grep -vx "$window")
corner_is() { [[ $(outer_corner "$1") == "$2" ]]; }
all_at() {
    local help
    for help in "${helps[@]}"; do
        is_viewable "$help" && has_frame_extents "$help" && corner_is "$help" "$help_corner" || return 1
    done
}
wait_for 10 all_at || true

# _MOTIF_WM_HINTS: flags, functions, decorations. Minimize and maximize are
# 0x08 and 0x10 among the functions, 0x20 and 0x40 among the decorations;
# 0x01 in either means all of them.
minmax_offered() {
    local flags functions decorations
    IFS=', ' read -r flags functions decorations _ <<<"$(xprop -id "$1" -notype 32x \
        ' $0, $1, $2\n' _MOTIF_WM_HINTS | cut -d' ' -f2-)"
    [[ -n $decorations ]] || { echo "no hints"; return; }
    if (((flags & 1) && (functions & 0x19))) || (((flags & 2) && (decorations & 0x61))); then
        echo offered
    else
        echo none
    fi
}

for help in "${helps[@]}"; do
    check "help window $help: caption" "$(window_name "$help")" HELP
    check "help window $help: outer top-left corner" "$(outer_corner "$help")" "$help_corner"
    read -r _ _ width height <<<"$(client_geometry "$help")"
    check "help window $help: client area" "$width x $height" "336 x 318"
    check "help window $help: asks for no minimize and no maximize" "$(minmax_offered "$help")" none
    # An ordinary window that asks for no task-bar entry: a transient one
    # would be kept above the main window.
    check "help window $help: transient for nothing" \
        "$(xprop -id "$help" WM_TRANSIENT_FOR | grep -c 'window id' || true)" 0
    check "help window $help: no task-bar entry (_NET_WM_STATE_SKIP_TASKBAR)" \
        "$(net_wm_state "$help" | grep -c _NET_WM_STATE_SKIP_TASKBAR || true)" 1
    # Xfwm4 and metacity take it from the Motif hints; openbox, which takes
    # them only as all decorations or none, from the toolbar type it is
    # given there. KWin (tried by hand) offers maximize on every window that
    # can be resized, and no minimize on the utility window it is given.
    offered='ACTION_(MINIMIZE|MAXIMIZE)'
    [[ $wm != kwin ]] || offered=ACTION_MINIMIZE
    check "help window $help: the window manager offers no minimize or maximize" \
        "$(xprop -id "$help" _NET_WM_ALLOWED_ACTIONS | grep -cE "$offered" || true)" 0
    check "help window $help: the program's icon" \
        "$(xprop -id "$help" _NET_WM_ICON | grep -c 'Icon (16 x 16)')" 1
    check "help window $help: window class" \
        "$(xprop -id "$help" WM_CLASS | awk -F'"' '{print $4}')" quorbel
done

# The newest is in front with the focus in its text box: select all, copy.
active_is() { [[ $(xdotool getactivewindow 2>/dev/null) == "$(($1))" ]]; }
wait_for 10 active_is "${helps[1]}" || true
check "the newest help window is active" "$(xdotool getactivewindow)" "$((helps[1]))"
xdotool key ctrl+a ctrl+c
first_line="Перевод имени хоста в ip адрес и наоборот."
help_copied() { [[ $(clipboard_text | head -n 1) == "$first_line" ]]; }
wait_for 10 help_copied || true
check "the help text box has the focus; select all and copy work" \
    "$(clipboard_text | head -n 1)" "$first_line"

# Neither window is kept above the other: a click on the main window's
# caption brings it in front of the help windows, a click on a help window
# brings that one in front again.
check "the newest help window is on top" "$(top_window)" "${helps[1]}"
read -r _ _ caption_height _ <<<"$(frame_extents "$window")"
read -r corner_x corner_y <<<"$(outer_corner "$window")"
xdotool mousemove $((corner_x + 150)) $((corner_y + caption_height / 2)) click 1
on_top() { [[ $(top_window) == "$1" ]]; }
wait_for 10 on_top "$window" || true
check "a click on the main window's caption brings it above the help windows" \
    "$(top_window)" "$window"
check "the main window is active after the click" "$(xdotool getactivewindow)" "$((window))"
# Inside the help text box, right of the main window; not so soon that the
# window manager takes the two clicks for a double click.
sleep 0.6
click_at "${helps[1]}" 300 200
wait_for 10 on_top "${helps[1]}" || true
check "a click on a help window brings it in front again" "$(top_window)" "${helps[1]}"

# The help windows are in no Alt+Tab: the main window, reached by Alt+Tab
# from another program's window, hands the focus on to the help window that
# had it last. A click on the main window, into it or on its caption, from
# there keeps the focus there: clicks held as a hand holds them.
xmessage -name tervalo-other -geometry +600+500 other >/dev/null 2>&1 &
helper_pids+=($!)
other_window() { xdotool search --classname tervalo-other | head -n 1; }
wait_for 10 other_window || die "the other program's window did not appear"
other=$(other_window)
wait_for 10 is_viewable "$other" || die "the other program's window did not show"
to_other() {
    timeout 10 xdotool windowactivate "$other" 2>/dev/null || true
    wait_for 10 active_is "$other" || die "cannot activate the other program's window"
    # Qt takes the focus for gone from the program only after a moment.
    sleep 1
}
held_click() { xdotool mousemove "$1" "$2" mousedown 1 sleep 0.25 mouseup 1; }
stays_active() { wait_for 10 active_is "$1" || true; sleep 1; xdotool getactivewindow; }
wait_for 10 active_is "${helps[1]}" || true
to_other
xdotool key --delay 150 alt+Tab
check "Alt+Tab back: the help window that had the focus has it again" \
    "$(stays_active "${helps[1]}")" "$((helps[1]))"
to_other
# Above the help windows, which cover the main window's lower half.
read -r host_label_x host_label_y <<<"$(centre HostLabel)"
read -r client_x client_y _ _ <<<"$(client_geometry "$window")"
held_click $((client_x + host_label_x)) $((client_y + host_label_y))
check "a click into the main window from another program keeps the focus there" \
    "$(stays_active "$window")" "$((window))"
click_at "${helps[1]}" 300 200
wait_for 10 active_is "${helps[1]}" || true
to_other
held_click $((corner_x + 150)) $((corner_y + caption_height / 2))
check "a click on the main window's caption from another program keeps the focus there" \
    "$(stays_active "$window")" "$((window))"
click_at "${helps[1]}" 300 200
wait_for 10 active_is "${helps[1]}" || true

# Minimizing the main window hides every help window; restoring shows them,
# and the focus goes back to the control of the main window that had it.
all_hidden() {
    local each
    for each in "$window" "${helps[@]}"; do is_unmapped "$each" || return 1; done
}
read -r -a host_edit <<<"$(centre HostEdit)"
click_at "$window" "${host_edit[@]}"
xdotool key ctrl+a
xdotool type --delay 30 192.0.2.5
xdotool windowminimize --sync "$window"
wait_for 10 all_hidden || true
for help in "${helps[@]}"; do
    check "main minimized: help window $help hidden" "$(is_unmapped "$help" && echo hidden)" hidden
done
# As a task bar does: ask the window manager to activate the window.
xdotool windowactivate "$window"
wait_for 10 all_at || true
check "restored: the main window shows" "$(is_viewable "$window" && echo shown)" shown
for help in "${helps[@]}"; do
    check "restored: help window $help shows" "$(is_viewable "$help" && echo shown)" shown
    check "restored: help window $help in its place" "$(outer_corner "$help")" "$help_corner"
done
# Shown again without the focus, quietly: no window manager is left asking
# for attention to them (KWin does, unless told otherwise).
quiet() {
    local each
    for each in "${helps[@]}"; do ! net_wm_state "$each" | grep -q DEMANDS_ATTENTION || return 1; done
}
check "restored: no help window demands attention" "$(wait_for 5 quiet && echo quiet)" quiet
wait_for 10 active_is "$window" || true
check "restored: the main window is active" "$(xdotool getactivewindow)" "$((window))"
xdotool type --delay 30 1
xdotool key ctrl+a ctrl+c
copied_is 192.0.2.51
check "restored: the focus is back in the host field" "$(clipboard_text)" 192.0.2.51

# Closing one help window leaves the other and the program running.
wmctrl -i -c "${helps[1]}"
closed() { ! program_windows | grep -qx "${helps[1]}"; }
check "a help window closes alone" "$(wait_for 10 closed && echo closed)" closed
check "the other windows stay" "$(program_windows | sort | tr '\n' ' ')" \
    "$(printf '%s\n' "$window" "${helps[0]}" | sort | tr '\n' ' ')"
unset 'helps[1]'

# The window manager's close of the main window, a help window open: exit 0.
wmctrl -i -c "$window"
program_wait 10
check "closing the main window with a help window open exits with code 0" \
    "$program_rc" 0

checks_done

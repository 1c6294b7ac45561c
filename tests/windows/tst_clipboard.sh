#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Double clicks on the Windows program's address list under Wine, with real
# mouse input: which line reaches the clipboard, as CF_TEXT bytes read
# through the Windows API and as the text a Linux program pastes from the X
# clipboard, which Wine bridges.
#
# usage: tst_clipboard.sh PROGRAM      (DRIVER names the test driver)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$here/wine.sh"
program=${1:?usage: tst_clipboard.sh PROGRAM}
[[ ${TERVALO_SANDBOX_VARIANT:-} == default ]] || skip "needs tests/sandbox/run-in-sandbox around it"
# Four interfaces, so four lines: Wine lists one address per interface.
ip link add tv2 index 102 type veth peer name tv3 index 103 || skip "cannot add a veth pair here"
ip addr add 203.0.113.40/24 dev tv2
ip addr add 203.0.113.41/24 dev tv3
ip link set tv2 up
ip link set tv3 up
wine_setup "${LOCALE:-ru}"
wine_desktop
windows_program_start "$program"
find_controls
list=${control[AddressList]}
row_height=$(drive send "$list" 0x01a1 0 0)

# y of the middle of line N in the list's client area; "below": between
# the last of four lines and the bottom edge.
list_height=$(field "$(drive info "$list")" ch)
row() {
    if [[ $1 == below ]]; then
        echo $(((4 * row_height + list_height) / 2))
    else
        echo $(($1 * row_height + row_height / 2))
    fi
}

# press X Y BUTTON PRESSES: real presses at a point of the list, waited for
# until the program has handled them.
press() {
    drive mouse "$list" "$1" "$2" "$3" "$4" >/dev/null
    settle mouse $((2 * $4)) >/dev/null
}

# The clipboard holds exactly LINE: one CF_TEXT item of its bytes and one
# zero byte, and the X side pastes exactly LINE.
clipboard_holds() {
    local why=$1 line=$2 answer
    answer=$(drive clipboard)
    check "$why: CF_TEXT bytes" "$(field "$answer" bytes || echo none)" "$(hex_of "$line")00"
    check "$why: CF_TEXT item's size" "$(field "$answer" size || echo none)" $((${#line} + 1))
    check "$why: a Linux program pastes" "$(clipboard_text; echo .)" "$line."
}

# On the empty list: whatever the clipboard held is gone.
drive probe "$main_window" watch-chars >/dev/null
check "another program's text on the clipboard" "$(drive set-clipboard "earlier text")" ok
press 40 "$(row 1)" left 2
check "empty list, left double click: the clipboard emptied" "$(drive clipboard)" "formats=none"
drive set-clipboard "earlier text" >/dev/null
press 40 "$(row 0)" right 2
check "empty list, right double click: the clipboard emptied" "$(drive clipboard)" "formats=none"

drive click "${control[MyIpButton]}" >/dev/null
lines=$(list_lines)
IFS=, read -r -a line <<<"$lines"
check "four lines to copy" "${#line[@]}" 4
((4 * row_height + 4 < list_height)) || die "no room below four lines of $row_height pixels in $list_height"

# why | setup clicks (button:line ...) | double click button:line | line expected on the clipboard
cases=(
    "right after MY IP, right button on line 3: the first line||right:2|0"
    "right after MY IP, middle button on line 2: the first line||middle:1|0"
    "left button on line 2: that line||left:1|1"
    "left on line 1, then left on line 4: the second one|left2:0|left:3|3"
    "right on line 3 while line 1 is current: line 1|left:0|right:2|0"
    "middle on line 1 while line 4 is current: line 4|left:3|middle:0|3"
    "three lines selected with Shift: only the one with the focus|left:0 shift:2|right:3|2"
    "left below the last line: the line the press makes current||left:below|caret"
)
for row_spec in "${cases[@]}"; do
    IFS='|' read -r why setup double expected <<<"$row_spec"
    drive set-clipboard "earlier text" >/dev/null
    for click in $setup; do
        case ${click%%:*} in
        left) press 40 "$(row "${click#*:}")" left 1 ;;
        left2) press 40 "$(row "${click#*:}")" left 2 ;;
        shift)
            drive key 0x10 down >/dev/null
            press 40 "$(row "${click#*:}")" left 1
            drive key 0x10 up >/dev/null
            settle key 1 >/dev/null
            ;;
        esac
    done
    before=$(drive lb "$list")
    press 40 "$(row "${double#*:}")" "${double%%:*}" 2
    after=$(drive lb "$list")
    if [[ $expected == caret ]]; then
        expected=$(field "$after" caret)
    fi
    clipboard_holds "$why" "${line[$expected]}"
    if [[ ${double%%:*} != left ]]; then
        check "$why: the selection unchanged" "$(field "$after" selected)" "$(field "$before" selected)"
    fi
done

# Held open by another program (the driver), the clipboard does not change.
press 40 "$(row 1)" left 2
check "another program holds the clipboard open" "$(drive hold-clipboard)" held
press 40 "$(row 2)" left 2
drive release-clipboard >/dev/null
clipboard_holds "double click while the clipboard is held elsewhere: unchanged" "${line[1]}"

# Eight lines do not fit: the list shows its scroll bar, and a double click
# on it, outside the client area, raises nothing.
for pair in 4 6; do
    ip link add "tv$pair" index $((100 + pair)) type veth peer name "tv$((pair + 1))" index $((101 + pair))
    ip addr add "203.0.113.$((40 + pair))/24" dev "tv$pair"
    ip addr add "203.0.113.$((41 + pair))/24" dev "tv$((pair + 1))"
    ip link set "tv$pair" up
    ip link set "tv$((pair + 1))" up
done
drive click "${control[MyIpButton]}" >/dev/null
answer=$(drive info "$list")
check "eight lines" "$(field "$(drive lb "$list")" count)" 8
check "eight lines: the scroll bar shows (WS_VSCROLL)" $(($(field "$answer" style) & 0x00200000)) $((0x00200000))
press 40 "$(row 1)" left 2
copied=$(drive clipboard)
drive mouse "$list" $(($(field "$answer" cw) + 5)) 40 left 2 >/dev/null
drive mouse "$list" $(($(field "$answer" cw) + 5)) 40 right 2 >/dev/null
# Outside the client area the hook sees no button message; a right click
# inside, which copies nothing, comes after them.
press 40 "$(row 1)" right 1
check "double clicks on the scroll bar: the clipboard unchanged" "$(drive clipboard)" "$copied"

checks_done

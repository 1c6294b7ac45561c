#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The Windows program's help windows under Wine: opened by the menu item
# HELP, their place, size, style, owner and the text box with the help
# text byte for byte; several at once, read-only, resized and closed one by
# one. LOCALE is ru (code page 1251) or en (code page 1252).
#
# usage: tst_help.sh PROGRAM      (DRIVER names the test driver)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$here/wine.sh"
program=${1:?usage: tst_help.sh PROGRAM}
wine_setup "${LOCALE:-ru}"
wine_desktop
windows_program_start "$program"
echo "# locale $wine_lc"

help_id=$(help_item_id)
help_expected=$(od -An -v -tx1 "$here/../fixtures/help_text.cp1251" | tr -d ' \n')
read -r help_x help_y help_cw help_ch <<<"${layout[HelpWindow]}"
read -r memo_x memo_y memo_w memo_h <<<"${layout[HelpMemo]}"

# open_help BEFORE [HOW]: chooses HELP and prints the new help window once
# it is there. HOW: command (WM_COMMAND with the item's id, as the menu
# sends it; the default), click (the pointer on the menu bar) or f10 (F10,
# then Enter).

open_help() {
    local before=$1 window deadline=$((SECONDS + 20))
    case ${2:-command} in
    command) drive post "$main_window" 0x0111 "$help_id" 0 >/dev/null ;;
    click)
        # The menu bar lies above the client area: negative client y.
        drive mouse "$main_window" 15 -8 left 1 >/dev/null
        ;;
    f10)
        drive key 0x79 >/dev/null
        drive key 0x0d >/dev/null
        ;;
    esac
    while ((SECONDS < deadline)); do
        window=$(drive windows obj_Form HELP)
        window=${window%% *}
        if [[ -n $window && " $before " != *" $window "* ]]; then
            echo "$window"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

first=$(open_help "" click) || die "no help window after a click on HELP"
help=$(drive info "$first")
memo=$(drive children "$first")
check "help window: one child, the text box" "$(wc -w <<<"$memo")" 1
box=$(drive info "$memo")
check "help window: class and caption" "$(field "$help" class) $(field "$help" text)" "obj_Form HELP"
check "help window: outer corner" "$(field "$help" x),$(field "$help" y)" "$help_x,$help_y"
check "help window: client area" "$(field "$help" cw)x$(field "$help" ch)" "${help_cw}x$help_ch"
# Caption, system menu, sizing border, visible, clipping; no minimize or
# maximize box.
check "help window: style" "$(field "$help" style)" 0x16cc0000
check "help window: outer size of its client area" "$(field "$help" w) $(field "$help" h)" \
    "$(drive adjust 0x16cc0000 "$(field "$help" exstyle)" "$help_cw" "$help_ch" 0)"
check "help window: owned by the application window, no task-bar button" \
    "$(field "$help" owner) $(($(field "$help" exstyle) & 0x40000))" "$app_window 0"
check "text box: class, place and size" \
    "$(field "$box" class) $(field "$box" x),$(field "$box" y) $(field "$box" w)x$(field "$box" h)" "obj_EDIT $memo_x,$memo_y ${memo_w}x$memo_h"
# WS_CHILD, WS_VISIBLE, WS_TABSTOP, clipping, ES_MULTILINE, ES_READONLY;
# no scroll bars, no automatic scrolling.
check "text box: style" "$(field "$box" style)" 0x56010804
check "text box: sunken edge" "$(field "$box" exstyle)" 0x200
check "text box: the help text, byte for byte in Windows-1251" "$(drive text1251 "$memo")" "$help_expected"
check "text box: the focus" "$(field "$(drive focus "$first")" focus)" "$memo"
check "text box: colours" "$(drive probe "$first" colours "$memo")" \
    "text=0x8,background=$(drive syscolour 5),mode=2,brush=$(drive syscolour 5)"
app_icon=$(drive probe "$app_window" icons "$app_window")
help_icon=$(drive probe "$first" icons "$first")
check "help window: the program's icon" "${help_icon%%,bighandle*}" "${app_icon%%,bighandle*}"
# On the screen: the form's margin around the box, the box's background.
check "screen: the help window's margin" "$(client_colour "$first" 3 3)" "$(rgb "$(drive syscolour 15)")"
check "screen: the margin right of the box" "$(client_colour "$first" $((memo_x + memo_w + 3)) 150)" "$(rgb "$(drive syscolour 15)")"
check "screen: the text box's background" "$(client_colour "$memo" 310 296)" "$(rgb "$(drive syscolour 5)")"
helps=$(for w in $(client_list); do [[ $(window_name "$w") == HELP ]] && echo "$w"; done)
check "X: the help window's caption" "$(wc -w <<<"$helps")" 1
net_wm_state "$helps" | grep -q _NET_WM_STATE_SKIP_TASKBAR && skips=yes || skips=no
check "X: no task-bar entry for the help window" "$skips" yes

# Typing, deleting and pasting change nothing.
drive set-clipboard "pasted" >/dev/null
drive probe "$first" watch-chars >/dev/null
drive mouse "$memo" 40 40 left 1 >/dev/null
for key in 0x41 0x0d 0x2e 0x08 0x20; do drive key "$key" >/dev/null; done
drive key 0x11 down >/dev/null
drive key 0x56 >/dev/null
drive key 0x11 up >/dev/null
settle key 14 >/dev/null
check "text box: keys and pasting leave the text" "$(drive text1251 "$memo")" "$help_expected"
# Selecting all and copying puts the text on the clipboard.
drive send "$memo" 0x00b1 0 -1 >/dev/null # EM_SETSEL: all
drive send "$memo" 0x0301 0 0 >/dev/null  # WM_COPY
copied=$(drive clipboard)
copied=$(field "$copied" unicode1251)
check "text box: a copy of the selection, the whole text" "$copied" "$help_expected"

# Resized, the box keeps its place and size.
drive move "$first" "$help_x" "$help_y" 200 150 >/dev/null
box=$(drive info "$memo")
check "resized help window: the text box stays" "$(field "$box" x),$(field "$box" y) $(field "$box" w)x$(field "$box" h)" "$memo_x,$memo_y ${memo_w}x$memo_h"
drive move "$first" "$help_x" "$help_y" "$(field "$help" w)" "$(field "$help" h)" >/dev/null

# Three at once, all at the same place, the newest in front with the focus.
# A click on the main window where the help window leaves it uncovered.
drive mouse "$main_window" 5 5 left 1 >/dev/null
second=$(open_help "$first" f10) || die "no second help window after F10 and Enter"
third=$(open_help "$first $second") || die "no third help window"
check "three help windows, front to back" "$(drive windows obj_Form HELP)" "$third $second $first"
for window in "$second" "$third"; do
    info=$(drive info "$window")
    check "help window $window: outer corner" "$(field "$info" x),$(field "$info" y)" "$help_x,$help_y"
done
check "the newest one is active" "$(field "$(drive focus "$third")" active)" "$third"
check "the newest one's text box has the focus" "$(field "$(drive focus "$third")" focus)" "$(drive children "$third")"

# Closing one (WM_CLOSE: the close box, Close, Alt+F4) leaves the rest.
drive post "$third" 0x0010 0 0 >/dev/null
check "the closed help window is gone" "$(drive wait-gone "$third" 10000)" 1
check "the others stay, front to back" "$(drive windows obj_Form HELP)" "$second $first"
# Alt+F4, on the help window in front.
check "the next help window in front" "$(drive foreground)" "$second"
drive key 0x12 down >/dev/null
drive key 0x73 >/dev/null
drive key 0x12 up >/dev/null
check "closed by Alt+F4" "$(drive wait-gone "$second" 10000)" 1
# The system menu's Close.
third=$(open_help "$first") || die "no help window after HELP"
drive post "$third" 0x0112 0xf060 0 >/dev/null
check "closed by its system menu" "$(drive wait-gone "$third" 10000)" 1
check "the main window stays" "$(field "$(drive info "$main_window")" visible)" 1
check "the program keeps running" "$(kill -0 "$program_pid" 2>/dev/null && echo yes)" yes
check "the last help window stays" "$(drive windows obj_Form HELP)" "$first"

checks_done

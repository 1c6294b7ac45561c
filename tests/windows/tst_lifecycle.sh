#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The Windows program's windows over its run under Wine: minimized through
# the application window with its help windows, restored with the focus
# where it was, maximized and resized with the controls in place, and each
# way of closing it, which ends the process with exit code 0 and takes the
# help windows along.
#
# usage: tst_lifecycle.sh PROGRAM      (DRIVER names the test driver)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$here/wine.sh"
program=${1:?usage: tst_lifecycle.sh PROGRAM}
wine_setup "${LOCALE:-ru}"
wine_desktop
windows_program_start "$program"
find_controls

help_id=$(help_item_id)

# open_help: a new help window, once it is there.
open_help() {
    local count
    count=$(drive windows obj_Form HELP | wc -w)
    drive post "$main_window" 0x0111 "$help_id" 0 >/dev/null
    for _ in $(seq 100); do
        (($(drive windows obj_Form HELP | wc -w) > count)) && return 0
        sleep 0.1
    done
    die "no help window after HELP"
}

# visible WINDOW...: 1 or 0 for each, as Windows says.
visible() {
    local window out=()
    for window in "$@"; do
        out+=("$(field "$(drive info "$window")" visible)")
    done
    echo "${out[*]}"
}

focus_of() {
    field "$(drive focus "$main_window")" focus
}

iconic() {
    field "$(drive info "$1")" iconic
}

width() {
    field "$(drive info "$1")" w
}

# wait_until SECONDS EXPECTED COMMAND...: polls until the command prints it.
wait_until() {
    local deadline=$((SECONDS + $1)) expected=$2
    shift 2
    until [[ $("$@") == "$expected" ]]; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

open_help
open_help
read -r -a helps <<<"$(drive windows obj_Form HELP)"
# The focus in the address field, where restoring must bring it back: one
# click, waited for until the program has taken it (settle names a click
# that never reached the program), after which the field has the focus or
# the program lost it.
drive probe "$main_window" watch-chars >/dev/null
drive mouse "${control[AddressEdit]}" 60 10 left 1 >/dev/null
settle mouse 2 >/dev/null
wait_until 5 "${control[AddressEdit]}" focus_of || true
check "before minimizing: the focus in the address field" "$(focus_of)" "${control[AddressEdit]}"

x_main=$(x_window "$main_caption") || die "no X window for the main window"
# Minimizing the main window minimizes the application window, and the
# window system hides the windows it owns.
drive post "$main_window" 0x0112 0xf020 0 >/dev/null
wait_until 10 1 iconic "$app_window" || true
check "minimized: the application window iconic" "$(iconic "$app_window")" 1
wait_until 10 "0 0 0" visible "$main_window" "${helps[@]}" || true
check "minimized: main and help windows hidden" "$(visible "$main_window" "${helps[@]}")" "0 0 0"
check "minimized: the main window itself not iconic" "$(iconic "$main_window")" 0
check "minimized: X unmaps the main window" "$(is_unmapped "$x_main" && echo unmapped)" unmapped
# Restoring the task-bar button shows them all again, the focus back.
drive post "$app_window" 0x0112 0xf120 0 >/dev/null
wait_until 10 "1 1 1" visible "$main_window" "${helps[@]}" || true
check "restored: main and help windows shown" "$(visible "$main_window" "${helps[@]}")" "1 1 1"
check "restored: the application window not iconic" "$(iconic "$app_window")" 0
# Which window the window manager gives the focus to when it maps them
# again is its own affair (openbox: the last one mapped, a help window); on
# their own, the main window gets it back and passes it to its control.
for window in "${helps[@]}"; do
    drive post "$window" 0x0010 0 0 >/dev/null
    drive wait-gone "$window" 5000 >/dev/null
done
drive post "$main_window" 0x0112 0xf020 0 >/dev/null
wait_until 10 0 visible "$main_window" || true
drive post "$app_window" 0x0112 0xf120 0 >/dev/null
wait_until 10 "${control[AddressEdit]}" focus_of || true
check "restored: the focus back in the address field" "$(focus_of)" "${control[AddressEdit]}"

# Maximized or resized, every control keeps its place and size.
places() {
    local name answer out=()
    for name in "${!control[@]}"; do
        answer=$(drive info "${control[$name]}")
        out+=("$name:$(field "$answer" x),$(field "$answer" y),$(field "$answer" w)x$(field "$answer" h)")
    done
    printf '%s\n' "${out[@]}" | sort | tr '\n' ' '
}
before=$(places)
normal_width=$(width "$main_window")
drive post "$main_window" 0x0112 0xf030 0 >/dev/null
for _ in $(seq 100); do (($(width "$main_window") > normal_width)) && break; sleep 0.1; done
check "maximized: the main window larger" "$( (($(width "$main_window") > normal_width)) && echo yes)" yes
check "maximized: the controls in place" "$(places)" "$before"
drive post "$main_window" 0x0112 0xf120 0 >/dev/null
sleep 0.5
read -r main_x main_y _ _ <<<"${layout[MainWindow]}"
drive move "$main_window" "$main_x" "$main_y" 200 120 >/dev/null
check "made smaller: the controls in place" "$(places)" "$before"

# Each way of closing, on a program with a help window open.
# why | window | message | wParam   (or "keys" for Alt+F4)
ways=(
    "the main window's close box (WM_CLOSE)|main|0x0010|0"
    "the main window's system menu Close|main|0x0112|0xf060"
    "Alt+F4 on the main window|main|keys|"
    "the task-bar button's Close|app|0x0112|0xf060"
    "WM_CLOSE to the application window|app|0x0010|0"
)
first=yes
for row in "${ways[@]}"; do
    IFS='|' read -r why target message wparam <<<"$row"
    if [[ -z $first ]]; then
        windows_program_start "$program"
    fi
    first=
    open_help
    help=$(drive find obj_Form HELP)
    if [[ $message == keys ]]; then
        drive post "$main_window" 0x0006 1 0 >/dev/null # WM_ACTIVATE
        drive key 0x12 down >/dev/null
        drive key 0x73 >/dev/null
        drive key 0x12 up >/dev/null
    else
        window=$main_window
        [[ $target == app ]] && window=$app_window
        drive post "$window" "$message" "$wparam" 0 >/dev/null
    fi
    program_wait 20
    check "$why: the program ends with exit code 0" "$program_rc" 0
    check "$why: the help window gone with it" "$(drive wait-gone "$help" 5000)" 1
    check "$why: no window of the program left" "$(drive find obj_App quorbel) $(drive find obj_Form -)" "0 0"
done

checks_done

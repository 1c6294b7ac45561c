#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The Windows program where the window system refuses its windows: without
# a display (X or Wayland) it ends at once with exit code 1, quietly; with a
# WH_CBT hook that refuses each of its window classes in turn, a refused
# application or main window ends it the same way, and any other refused
# window leaves the rest working and closing with exit code 0. Without
# Windows Sockets, which it loads at the first lookup, the sockets layer does
# not start: each lookup then finds nothing, and the program runs on.
#
# usage: tst_refused.sh PROGRAM      (DRIVER names the test driver)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$here/wine.sh"
program=${1:?usage: tst_refused.sh PROGRAM}
[[ -f $program ]] || skip "$program is not built (make windows)"
wine_setup "${LOCALE:-ru}"

# A crash shows as Wine's report of the fault and its debugger's start.
crash_report() {
    grep -Eo 'Unhandled [a-z ]*|starting debugger' "$desktop_dir/program.log" | head -n 1 || true
}

# No display at all: neither X nor Wayland, which Wine 10 tries after X, in
# a session's runtime directory without a compositor; then with no runtime
# directory either (cron, a chroot). There libwayland, loaded by Wine's own
# desktop process (explorer.exe, not the program), prints one line: Wine's,
# the one line let through.
wayland_complaint='error: XDG_RUNTIME_DIR is invalid or not set in the environment.'
mkdir -m 0700 "$desktop_dir/runtime-without-display"
for runtime in "$desktop_dir/runtime-without-display" ""; do
    what="no display${runtime:+ (an empty XDG_RUNTIME_DIR)}"
    [[ -n $runtime ]] || what+=", no XDG_RUNTIME_DIR"
    (
        unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR
        [[ -z $runtime ]] || export XDG_RUNTIME_DIR=$runtime
        wine_run "$program" >"$desktop_dir/program.log" 2>&1
    ) &
    program_pid=$!
    wait_program_end 60
    check "$what: exit code" "$program_rc" 1
    check "$what: no crash" "$(crash_report)" ""
    if [[ -n $runtime ]]; then
        printed=$(wc -c <"$desktop_dir/program.log")
    else
        printed=$({ grep -v -x -F "$wayland_complaint" "$desktop_dir/program.log" || true; } | wc -c)
    fi
    check "$what: nothing printed" "$printed" 0
    # The Wine server of that run had no display; the next run gets its own.
    wineserver -w
done

wine_desktop
driver_start
# class | caption ("" for any) | what follows
rows=(
    "obj_App||ends"
    "obj_Form||ends"
    "obj_Form|HELP|runs"
    "obj_STATIC||runs"
    "obj_BUTTON||runs"
    "obj_EDIT||runs"
    "obj_LISTBOX||runs"
)
for row in "${rows[@]}"; do
    IFS='|' read -r class caption outcome <<<"$row"
    what="refused $class${caption:+ \"$caption\"}"
    check "$what: hook set" "$(drive refuse "$class" "$caption")" ok
    wine_run "$program" >"$desktop_dir/program.log" 2>&1 &
    program_pid=$!
    if [[ $outcome == ends ]]; then
        wait_program_end 60
        check "$what: exit code" "$program_rc" 1
        check "$what: no crash" "$(crash_report)" ""
        check "$what: a window refused" "$(($(drive refused) > 0))" 1
        continue
    fi
    main_window=$(wait_window obj_Form "$main_caption") || die "$what: the main window did not appear"
    refused=$(drive refused)
    # The main window's own, not yet the help window.
    check "$what: windows refused at start" "$((refused > 0))" "$([[ -z $caption ]] && echo 1 || echo 0)"
    # HELP, then a probe posted after it: answered once HELP has been handled.
    drive post "$main_window" 0x0111 "$(help_item_id)" 0 >/dev/null
    drive probe "$main_window" menu "$main_window" >/dev/null
    helps=$(drive windows obj_Form HELP)
    if [[ $class == obj_Form ]]; then
        check "$what: no help window" "$helps" ""
        check "$what: the help window refused" "$(drive refused)" $((refused + 1))
        # The main window still answers: its first GO looks localhost up.
        find_controls
        set_text AddressEdit ""
        drive click "${control[HostGoButton]}" >/dev/null
        check "$what: the main window still looks up" "$(text_of AddressEdit)" 127.0.0.1
        check "$what: the focus stays in the main window" \
            "$(field "$(drive focus "$main_window")" active)" "$main_window"
    else
        check "$what: a help window" "$(wc -w <<<"$helps")" 1
        drive post "$helps" 0x0010 0 0 >/dev/null
        check "$what: the help window closes" "$(drive wait-gone "$helps" 10000)" 1
    fi
    drive post "$main_window" 0x0010 0 0 >/dev/null
    wait_program_end 60
    check "$what: closed, exit code" "$program_rc" 0
    check "$what: no crash" "$(crash_report)" ""
done
drive refuse none >/dev/null

# wsock32.dll disabled for the program alone (the driver keeps it). No probe
# here: its hook library imports Windows Sockets itself.
what="no Windows Sockets"
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;wsock32=" wine_run "$program" >"$desktop_dir/program.log" 2>&1 &
program_pid=$!
main_window=$(wait_window obj_Form "$main_caption") || die "$what: the main window did not appear"
find_controls
set_text AddressEdit 192.0.2.1
set_text ElapsedLabel -
drive click "${control[HostGoButton]}" >/dev/null
check "$what: GO keeps the address" "$(text_of AddressEdit)" 192.0.2.1
check "$what: GO shows the seconds" "$(text_of ElapsedLabel)" 0
drive click "${control[AddressGoButton]}" >/dev/null
check "$what: the reverse GO finds no name" "$(text_of HostEdit)" ""
drive click "${control[MyIpButton]}" >/dev/null
check "$what: MY IP lists nothing" "$(list_lines)" ""
drive post "$main_window" 0x0010 0 0 >/dev/null
wait_program_end 60
check "$what: closed, exit code" "$program_rc" 0
check "$what: no crash" "$(crash_report)" ""

checks_done

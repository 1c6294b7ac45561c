# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034  # main_window and program_rc are for the sourcing test
# Tervalo desktop tests: a private X desktop and the means to look at the
# program from outside, as the user and other programs see it.
# Sourced by the tst_*.sh scripts; bash only.
#
# desktop_start                    Xvfb on a free display, then the window manager
# xserver_start                    Xvfb alone
# program_start PROGRAM [wrapper]  runs the program, waits for its main window
# program_wait SECONDS             waits for the program to end: program_rc
# layout_read [wrapper]            where the main window's controls stand: place[NAME]
# Everything started here is stopped on every way out of the script.
#
# WM names the window manager: openbox (the default), xfwm4, metacity or kwin
# (tried by hand); xfwm4 and kwin run under a session bus of their own.
# SCREEN is the virtual screen, 1024x768x24 unless set.

set -euo pipefail
export LC_ALL=C.UTF-8

readonly main_caption="Конвертор Tervalo"
desktop_sources=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../checks.sh
source "$desktop_sources/../checks.sh"
# shellcheck source-path=SCRIPTDIR source=../fixtures/layout.sh
source "$desktop_sources/../fixtures/layout.sh"
readonly screen_geometry=${SCREEN:-1024x768x24}
readonly wm=${WM:-openbox}

desktop_dir=$(mktemp -d "${TMPDIR:-/tmp}/tervalo-desktop.XXXXXX")
xvfb_pid=
wm_pid=
# dbus-run-session around a window manager that needs a session bus: it ends
# that bus when the window manager ends.
wm_bus_pid=
program_pid=
helper_pids=()
# For the sourcing test: the main window's id and the program's exit code.
main_window=''
program_rc=''

teardown() {
    local pid
    for pid in "$program_pid" "${helper_pids[@]}" "$wm_pid"; do
        stop_process "$pid"
    done
    # Told to stop itself, dbus-run-session would leave its bus behind; once
    # its window manager has ended it stops the bus and ends on its own.
    if [[ -n $wm_bus_pid ]]; then
        for _ in $(seq 50); do kill -0 "$wm_bus_pid" 2>/dev/null || break; sleep 0.1; done
        stop_process "$wm_bus_pid"
    fi
    stop_process "$xvfb_pid"
    rm -rf "$desktop_dir"
}
stop_process() {
    local pid=$1
    [[ -n $pid ]] || return 0
    kill "$pid" 2>/dev/null || true
    # A program that ignores the polite request gets no second one.
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
trap teardown EXIT
trap 'exit 130' INT TERM HUP

# After a fatal fault (die): the last lines of every log of the desktop.
on_die() {
    for log in "$desktop_dir"/*.log; do
        [[ -s $log ]] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; } >&2
    done
}

# wait_for SECONDS COMMAND...: polls until the command succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# How each window manager is started, and the name it announces.
wm_command() {
    case $wm in
    openbox) echo openbox --sm-disable ;;
    # Its settings come through Xfconf over a session bus.
    xfwm4) echo xfwm4 --compositor=off --sm-client-disable ;;
    # Its settings from memory: there is no session bus for dconf.
    metacity) echo env GSETTINGS_BACKEND=memory metacity --sm-disable ;;
    # No compositing on Xvfb; desktop_start gives it a session bus.
    kwin) echo env KWIN_COMPOSE=N kwin_x11 --replace ;;
    *) die "unknown window manager WM=$wm" ;;
    esac
}

wm_needs_bus() {
    [[ $wm == xfwm4 || $wm == kwin ]]
}

wm_program() {
    case $wm in
    kwin) echo kwin_x11 ;;
    *) echo "$wm" ;;
    esac
}

wm_announced_name() {
    case $wm in
    openbox) echo Openbox ;;
    xfwm4) echo Xfwm4 ;;
    metacity) echo Metacity ;;
    kwin) echo KWin ;;
    esac
}

desktop_start() {
    local tool
    for tool in Xvfb "$(wm_program)" xdotool xprop xwininfo xclip wmctrl; do
        command -v "$tool" >/dev/null || skip "$tool not found (scripts/install-deps installs it)"
    done
    [[ -x $XSHOT ]] || die "the screen reader xshot is not built: $XSHOT"
    xserver_start
    local command
    read -r -a command <<<"$(wm_command)"
    if wm_needs_bus; then
        # A bus of this test's own, not one that libdbus would start through
        # X11 autolaunch (dbus-x11) and leave running.
        command -v dbus-run-session >/dev/null || skip "dbus-run-session not found (scripts/install-deps installs it)"
        # shellcheck disable=SC2016  # $$ is the inner shell's: the window manager's pid
        dbus-run-session -- sh -c 'echo $$ >"$0"; exec "$@"' "$desktop_dir/wm.pid" "${command[@]}" \
            >"$desktop_dir/$wm.log" 2>&1 &
        wm_bus_pid=$!
        wait_for 10 test -s "$desktop_dir/wm.pid" || die "dbus-run-session did not start $wm"
        wm_pid=$(<"$desktop_dir/wm.pid")
    else
        "${command[@]}" >"$desktop_dir/$wm.log" 2>&1 &
        wm_pid=$!
    fi
    wait_for 20 wm_running || die "$wm did not take over display $DISPLAY"
    # A window manager may announce itself before it focuses new windows
    # (xfwm4 does): another program's window, mapped and focused, shows
    # that it has. One mapped too early stays unfocused, so a new one is
    # mapped until one is focused.
    local deadline=$((SECONDS + 20)) probe focused=
    while [[ -z $focused ]] && ((SECONDS < deadline)); do
        xmessage -name tervalo-probe -timeout 30 probe >/dev/null 2>&1 &
        probe=$!
        wait_for 2 probe_focused && focused=yes
        kill "$probe" 2>/dev/null || true
        wait "$probe" 2>/dev/null || true
    done
    [[ -n $focused ]] || die "$wm does not focus a new window on display $DISPLAY"
}

probe_focused() {
    xprop -id "$(xdotool getactivewindow)" WM_CLASS | grep -q tervalo-probe
}

# Xvfb alone, on a free display number, with a private runtime directory.
xserver_start() {
    export XDG_RUNTIME_DIR=$desktop_dir/runtime XDG_CONFIG_HOME=$desktop_dir/config
    export XDG_CACHE_HOME=$desktop_dir/cache
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    # The desktop font is the reference font of the windows' layout.
    mkdir -p "$XDG_CONFIG_HOME/fontconfig"
    cp "$desktop_sources/../fontconfig/fonts.conf" "$XDG_CONFIG_HOME/fontconfig/"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS

    # The server writes its display number to the pipe once it accepts
    # clients. Under a heavy parallel load its keymap compiler now and then
    # fails ("Failed to activate virtual core keyboard"); a second start is
    # the same server, so try three times before giving up.
    local number="" attempt
    for attempt in 1 2 3; do
        rm -f "$desktop_dir/displayfd"
        mkfifo "$desktop_dir/displayfd"
        Xvfb -displayfd 3 -screen 0 "$screen_geometry" -nolisten tcp -noreset \
            3>"$desktop_dir/displayfd" >"$desktop_dir/xvfb.log" 2>&1 &
        xvfb_pid=$!
        number=
        read -r -t 20 number <"$desktop_dir/displayfd" || true
        if [[ $number =~ ^[0-9]+$ ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
            export DISPLAY=:$number
            return
        fi
        stop_process "$xvfb_pid"
        echo "# Xvfb start $attempt failed: $(tail -n 1 "$desktop_dir/xvfb.log" 2>/dev/null)"
    done
    skip "Xvfb could not start: $(tail -n 1 "$desktop_dir/xvfb.log" 2>/dev/null)"
}

# The window manager has announced itself on the root window.
wm_running() {
    local check_window
    check_window=$(xprop -root -notype 32x ' $0\n' _NET_SUPPORTING_WM_CHECK | awk '{print $2}')
    [[ $check_window == 0x* ]] && xprop -id "$check_window" _NET_WM_NAME | grep -q "$(wm_announced_name)"
}

# program_start PROGRAM [WRAPPER...]: the wrapper, if any, must exec the
# program as its last step so the process id stays the program's.
program_start() {
    local program=$1
    shift
    "$@" "$program" >"$desktop_dir/program.log" 2>&1 &
    program_pid=$!
    wait_for 20 main_window_mapped || die "the main window did not appear"
    main_window=$(main_window_id)
}

# The windows the window manager manages, in the order they were mapped.
client_list() {
    xprop -root -notype 32x ' $0+\n' _NET_CLIENT_LIST | sed -e 's/^[^ ]* //' -e 's/,/ /g' |
        tr ' ' '\n' | grep '^0x' || true
}

# The managed windows of the program, by _NET_WM_PID.
program_windows() {
    local window
    for window in $(client_list); do
        [[ $(xprop -id "$window" -notype 32c ' $0\n' _NET_WM_PID | awk '{print $2}') == "$program_pid" ]] &&
            echo "$window"
    done
    return 0
}

window_name() {
    xprop -id "$1" -notype 8u ' $0\n' _NET_WM_NAME | sed -e 's/^[^ ]* "//' -e 's/"$//'
}

main_window_id() {
    local window
    for window in $(program_windows); do
        [[ $(window_name "$window") == "$main_caption" ]] && { echo "$window"; return 0; }
    done
    return 1
}

main_window_mapped() {
    local window
    window=$(main_window_id) && is_viewable "$window" && has_frame_extents "$window"
}

is_viewable() {
    xwininfo -id "$1" | grep -q 'Map State: IsViewable'
}

is_unmapped() {
    ! xwininfo -id "$1" | grep -q 'Map State: IsViewable'
}

has_frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '='
}

# Client area on the screen: "X Y W H".
client_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ {x = $NF} /Absolute upper-left Y:/ {y = $NF}
        /^  Width:/ {w = $NF} /^  Height:/ {h = $NF}
        END {print x, y, w, h}'
}

# The frame's size on each side as the window manager reports it: "L R T B".
frame_extents() {
    xprop -id "$1" -notype 32c ' $0 $1 $2 $3\n' _NET_FRAME_EXTENTS | cut -d' ' -f2-
}

# The outer top-left corner: "X Y", the client's corner less the frame the
# window manager reports (_NET_FRAME_EXTENTS). Where its frame window is as
# large as the frame it draws (openbox), that is cross-checked against it;
# metacity's frame window is larger by invisible borders for resizing.
outer_corner() {
    local window=$1 parent geometry left top x y
    read -r left _ top _ <<<"$(frame_extents "$1")"
    read -r x y _ _ <<<"$(client_geometry "$1")"
    if [[ $wm == openbox ]]; then
        while parent=$(xwininfo -tree -id "$window" | awk '/Parent window id:/ {
                if ($0 !~ /the root window/) print $4 }') && [[ -n $parent ]]; do
            window=$parent
        done
        geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {x = $NF}
            /Absolute upper-left Y:/ {y = $NF} END {print x, y}')
        if [[ $geometry != "$((x - left)) $((y - top))" ]]; then
            echo "frame $geometry, client less extents $((x - left)) $((y - top))"
            return
        fi
    fi
    echo "$((x - left)) $((y - top))"
}

# The program's managed windows from bottom to top (_NET_CLIENT_LIST_STACKING).
stacking_order() {
    local window mine
    mine=" $(program_windows | tr '\n' ' ') "
    for window in $(xprop -root -notype 32x ' $0+\n' _NET_CLIENT_LIST_STACKING |
        sed -e 's/^[^ ]* //' -e 's/,/ /g'); do
        [[ $mine == *" $window "* ]] && echo "$window"
    done
    return 0
}

top_window() {
    stacking_order | tail -n 1
}

net_wm_state() {
    xprop -id "$1" _NET_WM_STATE
}

# The CLIPBOARD selection as another program reads it; empty when nothing
# owns it or it offers no text.
clipboard_text() {
    xclip -selection clipboard -o 2>/dev/null || true
}

clipboard_is() {
    [[ $(clipboard_text; echo .) == "$1." ]]
}

# Puts TEXT on the clipboard from another program, which holds it until a
# new owner takes the selection.
clipboard_offer() {
    printf '%s' "$1" | xclip -selection clipboard -i -quiet >"$desktop_dir/xclip.log" 2>&1 &
    helper_pids+=($!)
    wait_for 10 clipboard_is "$1" || die "xclip could not take the clipboard"
}

# Pointer actions at client coordinates of a window.
click_at() {
    local window=$1 x=$2 y=$3 button=${4:-1} repeat=${5:-1} origin_x origin_y
    read -r origin_x origin_y _ _ <<<"$(client_geometry "$window")"
    # No --sync: it waits in vain when the pointer is already there.
    xdotool mousemove $((origin_x + x)) $((origin_y + y)) click --repeat "$repeat" --delay 80 "$button"
}

# The colours of one column of pixels of a window's client area, one a line.
column_colours() {
    local window=$1 x=$2 y=$3 height=$4 origin_x origin_y
    read -r origin_x origin_y _ _ <<<"$(client_geometry "$window")"
    "$XSHOT" column $((origin_x + x)) $((origin_y + y)) "$height"
}

# save_region WINDOW X Y W H FILE: a PNG of part of the client area.
save_region() {
    local window=$1 origin_x origin_y
    read -r origin_x origin_y _ _ <<<"$(client_geometry "$window")"
    "$XSHOT" png $((origin_x + $2)) $((origin_y + $3)) "$4" "$5" "$6"
}

regions_differ() {
    save_region "$@" && ! cmp -s "$6" "$7"
}

# layout_read [WRAPPER...]: where the main window and its controls stand on
# this display, as the program builds them with its fonts (FORM_GEOMETRY
# prints it; the wrapper, if any, gives it the program's environment).
# place[NAME] is "X Y W H" in client coordinates, menu bar included, for
# each control by its object name, MainMenu and HelpItem ("HELP" on the
# bar); place[Window] is the outer corner asked for and the client area.
declare -A place=()
# shellcheck disable=SC2120  # the wrapper is optional
layout_read() {
    local name x y w h
    [[ -x ${FORM_GEOMETRY:-} ]] || die "the layout printer form_geometry is not built: ${FORM_GEOMETRY:-}"
    while read -r name x y w h; do
        place[$name]="$x $y $w $h"
    done < <("$@" "$FORM_GEOMETRY" 2>>"$desktop_dir/form_geometry.log")
    [[ -n ${place[AddressList]:-} && -n ${place[Window]:-} ]] || die "form_geometry printed no layout"
}

# centre NAME: "X Y", the middle of a control.
centre() {
    local x y w h
    read -r x y w h <<<"${place[$1]}"
    echo $((x + w / 2)) $((y + h / 2))
}

# point NAME DX DY: "X Y", DX and DY into a control from its corner.
point() {
    local x y
    read -r x y _ _ <<<"${place[$1]}"
    echo $((x + $2)) $((y + $3))
}

# inset NAME DX DY W H: "X Y W H" of a region DX, DY into a control.
inset() {
    local x y
    read -r x y _ _ <<<"${place[$1]}"
    echo $((x + $2)) $((y + $3)) "$4" "$5"
}

# The row just below the address list as the screen shows it: nothing is
# drawn below the list, so a column through it keeps the form's colour from
# there down.
list_end_seen() {
    local window=$1 x last height
    read -r x _ _ _ <<<"${place[AddressList]}"
    read -r _ _ _ height <<<"$(client_geometry "$window")"
    last=$(column_colours "$window" $((x + 20)) 0 "$height" | awk '{colour[NR - 1] = $0} END {
        for (row = NR - 2; row >= 0; --row) if (colour[row] != colour[NR - 1]) {print row; exit}
    }')
    [[ -n $last ]] || return 1
    echo $((last + 1))
}

# program_wait SECONDS: waits for the program to end and sets program_rc to
# its exit code, or to "running" if it has not ended by then.
program_wait() {
    program_rc=running
    wait_for "$1" program_ended || return 0
    program_rc=0
    wait "$program_pid" || program_rc=$?
    program_pid=
}

program_ended() {
    ! kill -0 "$program_pid" 2>/dev/null || [[ $(ps -o stat= -p "$program_pid") == Z* ]]
}

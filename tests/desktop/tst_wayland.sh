#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The program natively on Wayland: weston on its X11 backend, nested in a
# private Xvfb so that a real pointer (xdotool on the Xvfb) reaches it, with
# kiosk-shell, which shows the window full screen at the output's corner.
# The program gets no DISPLAY. Its controls are found and pressed through
# AT-SPI on a session bus of the test's own; the clipboard is read with
# wl-paste, as another Wayland program sees it. Last, with an X server named
# in a Wayland session, the program takes X11.
#
# usage: tst_wayland.sh PROGRAM
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=desktop.sh
source "$here/desktop.sh"
program=${1:?usage: tst_wayland.sh PROGRAM}

# The system's Python, which has the distribution's AT-SPI bindings.
python=/usr/bin/python3
[[ -x $python ]] || python=python3
for tool in Xvfb weston xdotool xwininfo wl-paste dbus-daemon "$python"; do
    command -v "$tool" >/dev/null || skip "$tool not found (scripts/install-deps installs it)"
done
"$python" -c 'import pyatspi' 2>/dev/null || skip "no python3-pyatspi (scripts/install-deps installs it)"

xserver_start
socket=tervalo-$$
runtime=$XDG_RUNTIME_DIR

# A session bus: the program and the test meet on its accessibility bus.
dbus-daemon --session --nofork --print-address=3 3>"$desktop_dir/bus" >"$desktop_dir/dbus.log" 2>&1 &
helper_pids+=($!)
wait_for 10 test -s "$desktop_dir/bus" || die "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$desktop_dir/bus")
export DBUS_SESSION_BUS_ADDRESS

weston --backend=x11-backend.so --shell=kiosk-shell.so --socket="$socket" --width=1024 \
    --height=768 --idle-time=0 --no-config >"$desktop_dir/weston.log" 2>&1 &
wm_pid=$!
if ! wait_for 20 test -S "$runtime/$socket"; then
    kill -0 "$wm_pid" 2>/dev/null || skip "weston could not start: $(tail -n 1 "$desktop_dir/weston.log")"
    die "weston did not open its socket"
fi

# Wayland clients: no X server for them.
on_wayland() {
    env -u DISPLAY WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$runtime" "$@"
}
a11y() {
    on_wayland "$python" "$here/atspi.py" "$@" 2>>"$desktop_dir/atspi.log"
}
# The accessibility bus is up before the program looks for it.
on_wayland "$python" -c 'import pyatspi; pyatspi.Registry.getDesktop(0)' \
    >>"$desktop_dir/atspi.log" 2>&1 || die "no accessibility bus"

on_wayland env XDG_SESSION_TYPE=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$program" >"$desktop_dir/program.log" 2>&1 &
program_pid=$!

# Full screen under kiosk-shell: the window's corner is the screen's.
if ! window=$(a11y window); then
    if ! kill -0 "$program_pid" 2>/dev/null && grep -q 'install the package' "$desktop_dir/program.log"; then
        skip "$(cat "$desktop_dir/program.log")"
    fi
    die "the main window did not show"
fi
check "the main window shows, full screen at the corner" "$window" "0 0 1024 768"
check "the program is no X client" "$(xwininfo -root -tree | grep -c "$main_caption" || true)" 0

# "GO" beside the host field: a dotted address is its own answer, with no
# name server asked; the elapsed-time label is written too.
a11y set-text Host 192.0.2.7
a11y press GO 1
address_is() { [[ $(a11y text "IP adres") == "$1" ]]; }
wait_for 10 address_is 192.0.2.7 || true
check "GO writes the address into the address field" "$(a11y text "IP adres")" 192.0.2.7
check "GO writes the elapsed seconds" "$(a11y label 0000)" no

# The other "GO" writes the host field: the name of 127.0.0.1 from the
# hosts file, or nothing where it has none; either way not what was there.
a11y set-text Host tervalo-before
a11y set-text "IP adres" 127.0.0.1
a11y press GO 2
host_changed() { [[ $(a11y text Host) != tervalo-before ]]; }
check "the other GO writes the host field" "$(wait_for 10 host_changed && echo written)" written

# "MY IP" fills the list.
a11y press "MY IP"
has_lines() { [[ -n $(a11y lines) ]]; }
check "MY IP fills the list" "$(wait_for 10 has_lines && echo filled)" filled
mapfile -t lines < <(a11y lines)
((${#lines[@]} > 0)) || die "the list stayed empty"
echo "# the list shows: ${lines[*]}"

# A real double click on the last line copies exactly that line.
read -r text x y width height <<<"${lines[-1]}"
xdotool mousemove $((x + width / 2)) $((y + height / 2)) click --repeat 2 --delay 80 1
pasted() { on_wayland timeout 5 wl-paste --no-newline 2>/dev/null || true; }
copied_is() { [[ $(pasted; echo .) == "$1." ]]; }
wait_for 10 copied_is "$text" || true
check "a double click copies the line, as wl-paste reads it" \
    "$(pasted | od -An -c | tr -s ' ')" "$(printf '%s' "$text" | od -An -c | tr -s ' ')"

# In a Wayland session with an X server at hand, the program shows on X11.
env WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland "$program" \
    >"$desktop_dir/program-x11.log" 2>&1 &
helper_pids+=($!)
on_x11() { xwininfo -root -tree | grep -q "\"$main_caption\""; }
check "with DISPLAY set in a Wayland session, the window is an X11 window" \
    "$(wait_for 20 on_x11 && echo X11)" X11
stop_process "${helper_pids[-1]}"
wait_for 10 eval '! on_x11' || die "the X11 window stayed after its program ended"

# Wayland named first where libwayland cannot find it (no XDG_RUNTIME_DIR):
# the program takes the next one named, X11, without libwayland's complaint
# (Qt's own note that the directory is missing stays).
env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM="wayland;xcb" "$program" >"$desktop_dir/named.log" 2>&1 &
helper_pids+=($!)
check "Wayland out of reach named before X11: the window is an X11 window" \
    "$(wait_for 20 on_x11 && echo X11)" X11
check "Wayland out of reach named before X11: nothing else on standard error" \
    "$(grep -v -c '^QStandardPaths: XDG_RUNTIME_DIR not set' "$desktop_dir/named.log" || true)" 0

# The compositor gone: the native program ends with exit code 1 and says so
# in one line of its own.
kill -KILL "$wm_pid"
wait "$wm_pid" 2>/dev/null || true
wm_pid=
program_wait 20
check "compositor gone: the program ends with exit code 1" "$program_rc" 1
check "compositor gone: one line names the display" \
    "$(grep -c "^tervalo: lost the connection to the display \"$socket\"\$" "$desktop_dir/program.log")" 1

checks_done

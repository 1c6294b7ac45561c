#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# What a screen reader is told, read from a real AT-SPI stack on a session bus
# of the test's own (dbus-run-session, which ends the bus and the
# accessibility bus it started with the test): the windows' roles, the
# controls' names, descriptions, states and relations, and the focus and
# text events that real clicks and keys cause.
#
# usage: tst_accessibility.sh PROGRAM     (XSHOT names the screen reader)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=${1:?usage: tst_accessibility.sh PROGRAM}
python=/usr/bin/python3
[[ -x $python ]] || python=python3

if [[ -z ${TERVALO_TEST_BUS:-} ]]; then
    # shellcheck source-path=SCRIPTDIR source=../checks.sh
    source "$here/../checks.sh"
    need dbus-run-session dbus-daemon "$python"
    "$python" -c 'import pyatspi' 2>/dev/null || skip "no python3-pyatspi (scripts/install-deps installs it)"
    [[ -x /usr/libexec/at-spi-bus-launcher ]] || skip "no at-spi2-core (scripts/install-deps installs it)"
    # The accessibility bus keeps its socket in the session's runtime
    # directory, else in ~/.cache, where every other test would share it.
    runtime=$(mktemp -d "${TMPDIR:-/tmp}/tervalo-atspi.XXXXXX")
    rc=0
    XDG_RUNTIME_DIR=$runtime TERVALO_TEST_BUS=1 dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@" ||
        rc=$?
    rm -rf "$runtime"
    exit "$rc"
fi

bus=$DBUS_SESSION_BUS_ADDRESS
# shellcheck source-path=SCRIPTDIR source=desktop.sh
source "$here/desktop.sh"
desktop_start
export DBUS_SESSION_BUS_ADDRESS=$bus

a11y() { "$python" "$here/atspi.py" "$@" 2>>"$desktop_dir/atspi.log"; }
# As Orca does at its start: the accessibility bus comes up, and Qt, seeing
# the flag, speaks to it.
a11y screen-reader || die "cannot start the accessibility bus"
events=$desktop_dir/events
# Python itself in the background, not a shell function's subshell: the
# teardown's signal then ends the listener, not a shell that leaves it be.
"$python" "$here/atspi.py" listen >"$events" 2>>"$desktop_dir/atspi.log" &
helper_pids+=($!)
wait_for 20 grep -q '^ready$' "$events" || die "the event listener did not start"

# Qt's accessibility cache describes each interface it drops, which asks
# the list's lines for their state while the list is destroyed.
program_start "$program" env QT_LOGGING_RULES=qt.accessibility.cache.debug=true
window=$main_window
a11y window >/dev/null || die "the main window is not on the accessibility bus"

# The windows: a frame each, the role a top-level window has.
check "the main window is a frame" "$(a11y windows)" "frame $main_caption"

# Every control named, the fields by their labels, the seconds by theirs.
about() { a11y about "$@" | tr '\n' '|'; }
check "host field: named and labelled by its label" "$(about text Host)" "|editable enabled focusable sensitive showing visible|labelled by Host|"
check "address field: named and labelled by its label" "$(about text "IP adres")" "|editable enabled focusable sensitive showing visible|labelled by IP adres|"
# A screen reader reads a field up to the end of the attribute run it is in:
# one run spans each field's whole text.
check "host field: one attribute run over its text" "$(a11y runs Host)" "0-9 of 9"
check "address field: one attribute run over its text" "$(a11y runs "IP adres")" "0-9 of 9"
check "the seconds caption labels the seconds" "$(about label "Время cекунд:")" "|enabled read only sensitive showing visible|label for 0000|"
check "the seconds are labelled by their caption" "$(about label 0000)" "|enabled read only sensitive showing visible|labelled by Время cекунд:|"
# Each button says what it does; the captions stay as they are.
check "host GO: what it does" "$(about "push button" GO 1 | cut -d'|' -f1)" "Найти IP-адрес по имени из поля Host"
check "address GO: what it does" "$(about "push button" GO 2 | cut -d'|' -f1)" "Найти имя хоста по адресу из поля IP adres"
check "MY IP: what it does" "$(about "push button" "MY IP" | cut -d'|' -f1)" "Показать в списке IP-адреса этого компьютера"
# The list, which has no label: a name of its own, and the extended
# selection it has.
check "the list: named, multi-selectable" "$(about list "IP-адреса компьютера" | cut -d'|' -f2)" \
    "enabled focusable manages descendants multiselectable sensitive showing visible"
check "HELP on the menu bar is named" "$(about "menu item" HELP | cut -d'|' -f1)" ""

# Without the session bus: the layout needs none, and Qt's accessibility
# bridge, caught starting as the printer ends at once, leaves LeakSanitizer
# an object of its D-Bus thread now and then.
layout_read env -u DBUS_SESSION_BUS_ADDRESS
read -r -a host_go <<<"$(centre HostGoButton)"
read -r -a my_ip <<<"$(centre MyIpButton)"
read -r -a first_line <<<"$(point AddressList 70 4)"
# since LINE PATTERN: the events after line LINE of the log match PATTERN.
since() { tail -n +"$(($1 + 1))" "$events" | grep -q -- "$2"; }
mark() { wc -l <"$events"; }

# "MY IP" selects the first line while the focus stays on the button: the
# line is selected, and nothing says that the focus went into the list,
# until the next control the user presses takes the focus.
before=$(mark)
click_at "$window" "${my_ip[@]}"
wait_for 10 since "$before" '^object:state-changed:selected 1 list item ' ||
    die "MY IP: no line was selected"
click_at "$window" "${host_go[@]}"
wait_for 10 since "$before" '^focus: 0 push button GO$' || die "GO: no focus event"
section=$(tail -n +"$((before + 1))" "$events" | sed '/^focus: 0 push button GO$/q')
echo "# after MY IP:"
while IFS= read -r line; do echo "#   $line"; done <<<"$section"
check "after MY IP: the button has the focus" "$(grep -c '^focus: 0 push button MY IP$' <<<"$section")" 1
check "after MY IP: no focus event for a line" \
    "$(grep -c -e '^focus: 0 list item' -e '^object:state-changed:focused 1 list item' <<<"$section" || true)" 0

# A click on a line gives the list the focus: then the current line says so.
before=$(mark)
click_at "$window" "${first_line[@]}"
check "a click in the list: the focus event for its current line" \
    "$(wait_for 10 since "$before" '^focus: 0 list item ' && echo focused)" focused

# A lookup's answer in a field that has not the focus: Qt tells it as a text
# change of that field (Orca speaks it only in the focused field).
a11y set-text Host 192.0.2.7
before=$(mark)
click_at "$window" "${host_go[@]}"
check "GO: the address field tells its new text" \
    "$(wait_for 10 since "$before" '^object:text-changed:insert 0 text IP adres \[192.0.2.7\]$' && echo told)" told
# From Qt 6.8 on the answer is announced too, which a screen reader speaks
# wherever the focus is; Qt 6.4 has no announcement.
IFS=. read -r qt_major qt_minor _ <<<"${TERVALO_QT_VERSION:?the Qt version the program is built with}"
if ((qt_major > 6 || (qt_major == 6 && qt_minor >= 8))); then
    check "GO: the answer is announced" \
        "$(wait_for 10 since "$before" '^object:announcement .* \[192.0.2.7\]$' && echo announced)" announced
else
    echo "# Qt $TERVALO_QT_VERSION: no announcement to check"
fi

# F10 opens the menu bar: its item is announced.
before=$(mark)
xdotool key F10
check "F10: the menu item HELP is announced" \
    "$(wait_for 10 since "$before" '^focus: 0 menu item HELP$' && echo announced)" announced
xdotool key Escape

# A help window: a frame too, its text read line by line.
read -r -a help_item <<<"$(centre HelpItem)"
click_at "$window" "${help_item[@]}"
help_shown() { a11y windows | grep -qx 'frame HELP'; }
check "the help window is a frame" "$(wait_for 10 help_shown && echo frame)" frame
check "help text, line 1" "$(a11y help-line 1)" "Перевод имени хоста в ip адрес и наоборот."
check "help text, line 2" "$(a11y help-line 2)" "В поле хост вводим доменое имя сайта или "

# Closing the main window with the list's lines known to the client and the
# help window open: the lines go before the list, and the program ends well.
timeout 10 xdotool windowactivate --sync "$window" 2>/dev/null || die "cannot activate the main window"
xdotool key alt+F4
program_wait 10
check "closing the main window with AT-SPI on ends the program with exit code 0" "$program_rc" 0
check "no sanitizer report on closing" \
    "$(grep -m 1 -e 'runtime error' -e 'ERROR: AddressSanitizer' "$desktop_dir/program.log" || true)" ""

((failures == 0)) || { echo "--- atspi.log"; tail -n 20 "$desktop_dir/atspi.log"; } >&2
checks_done

#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Both windows on a dark colour scheme, set as a desktop sets it: Qt's qt6ct
# platform theme with qt6ct's "darker" scheme in the test's own
# configuration, and the reference font (qt6ct's own default is larger). Text must read on it: the contrast of the text's pixels
# against the background behind them, measured on the screen, is 4.5 or
# more for the labels, the fields, the list and the help text.
#
# usage: tst_dark_scheme.sh PROGRAM
# XSHOT names the screen reader, CONTRAST the picture's contrast meter.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=desktop.sh
source "$here/desktop.sh"
program=${1:?usage: tst_dark_scheme.sh PROGRAM}

schemes=/usr/share/qt6ct/colors
plugin=$(find /usr/lib/*/qt6/plugins/platformthemes -name 'libqt6ct.so' 2>/dev/null | head -n 1)
[[ -n $plugin && -f $schemes/darker.conf && -f $schemes/airy.conf ]] ||
    skip "qt6ct is not installed (scripts/install-deps installs it)"
[[ -x ${CONTRAST:-} ]] || die "the contrast meter is not built: ${CONTRAST:-}"

desktop_start
shots=$desktop_dir/shot

# near COLOUR EXPECTED: within 8 of it in each channel: "Host" has no stroke
# wide enough for a pixel of the text colour itself.
near() {
    local a=$1 b=$2 i
    for i in 1 3 5; do
        (($(printf '%d' "0x${a:i:2}") - $(printf '%d' "0x${b:i:2}") <= 8 &&
            $(printf '%d' "0x${b:i:2}") - $(printf '%d' "0x${a:i:2}") <= 8)) || return 1
    done
}

# measure NAME WINDOW X Y W H: the region's background must be the scheme's
# colour for it, its text must read on it, drawn in the expected colour.
measure() {
    local name=$scheme_name-$1 expected=$7 background ink ratio
    save_region "$2" "$3" "$4" "$5" "$6" "$shots-$name.png" || die "cannot read the screen"
    read -r background ink ratio <<<"$("$CONTRAST" "$shots-$name.png")"
    echo "# $name: $ink on $background, contrast $ratio"
    check "$name: the scheme's background" "$background" "$expected"
    check "$name: text reads (contrast at least 4.5)" \
        "$(awk -v r="$ratio" 'BEGIN {print (r >= 4.5) ? "reads" : "contrast " r}')" reads
    check "$name: text in $text_colour" "$(near "$ink" "$text_colour" && echo "$text_colour" || echo "$ink")" \
        "$text_colour"
}

# both_windows SCHEME FORM BASE TEXT: the program on qt6ct's SCHEME, whose
# button face FORM fills the form and whose base BASE the fields, with the
# text expected in TEXT.
both_windows() {
    scheme_name=$1
    local form=$2 base=$3
    text_colour=$4
    mkdir -p "$XDG_CONFIG_HOME/qt6ct/colors"
    cp "$schemes/$scheme_name.conf" "$XDG_CONFIG_HOME/qt6ct/colors/"
    cat >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" <<EOT
[Appearance]
color_scheme_path=$XDG_CONFIG_HOME/qt6ct/colors/$scheme_name.conf
custom_palette=true
style=Fusion

[Fonts]
fixed="DejaVu Sans Mono,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
general="DejaVu Sans,9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
EOT
    program_start "$program" env QT_QPA_PLATFORMTHEME=qt6ct
    local window=$main_window menu width height help
    wait_for 10 active_is "$window" || die "the window manager did not activate the main window"
    menu=$(menu_bar_height "$window") || die "cannot find the address list's lower edge"
    ((menu > 10 && menu < 40)) || die "implausible menu bar height $menu"
    read -r _ _ width height <<<"$(client_geometry "$window")"
    check "$scheme_name: the reference font's layout: client area" "$width x $height" "325 x 208"

    # "MY IP" fills the list. Ctrl and a click unselect its first line,
    # which then shows the list's own colours, and the focus goes back to a
    # field; the pointer then goes away from every control.
    save_region "$window" 84 $((menu + 99)) 120 16 "$desktop_dir/list-empty.png"
    click_at "$window" 272 $((menu + 107))
    wait_for 10 regions_differ "$window" 84 $((menu + 99)) 120 16 "$desktop_dir/list-now.png" \
        "$desktop_dir/list-empty.png" || die "$scheme_name: \"MY IP\" filled no line"
    xdotool keydown ctrl
    click_at "$window" 156 $((menu + 106))
    xdotool keyup ctrl
    click_at "$window" 156 $((menu + 27))
    xdotool mousemove 1000 700
    sleep 0.3

    measure HostLabel "$window" 32 $((menu + 24)) 30 15 "$form"
    measure AddressLabel "$window" 16 $((menu + 48)) 52 15 "$form"
    measure SecondsCaptionLabel "$window" 80 $((menu + 72)) 90 15 "$form"
    measure ElapsedLabel "$window" 184 $((menu + 72)) 30 15 "$form"
    measure HostEdit "$window" 84 $((menu + 19)) 100 16 "$base"
    measure AddressEdit "$window" 84 $((menu + 43)) 100 16 "$base"
    measure AddressList "$window" 84 $((menu + 99)) 120 16 "$base"

    click_at "$window" 20 $((menu / 2))
    wait_for 10 test "$(program_windows | wc -l)" -eq 2 || die "HELP opened no window"
    help=$(program_windows | grep -vx "$window")
    wait_for 10 is_viewable "$help" || die "the help window did not show"
    sleep 0.5
    # Right of the caret, which stands before the first letter.
    measure HelpMemo "$help" 24 12 290 120 "$base"

    # The help window goes with the main window.
    timeout 10 xdotool windowactivate --sync "$window" 2>/dev/null ||
        die "cannot activate the main window"
    xdotool key alt+F4
    program_wait 10
    check "$scheme_name: closing the main window ends the program with exit code 0" \
        "$program_rc" 0
}

active_is() { [[ $(xdotool getactivewindow) == "$(($1))" ]]; }

both_windows darker "#424245" "#3d3d3d" "#ffffff"
both_windows airy "#dcdcdc" "#c8c8c8" "#080000"

finish

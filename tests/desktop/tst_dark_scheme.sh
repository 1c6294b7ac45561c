#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Both windows on colour schemes set as a desktop sets them: Qt's qt6ct
# platform theme with qt6ct's "darker" and "airy" schemes, a black
# high-contrast one and a mid-grey one in the test's own configuration, and
# the reference font (qt6ct's own default is larger). Text must read on
# them: the contrast of the text's pixels against the background behind
# them, measured on the screen, is 4.5 or more for the labels, the fields,
# the list's lines, selected or not, and the help text; the buttons' edges
# stand out 3:1 from the window.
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

# near COLOUR EXPECTED: within 10 of it in each channel: "Host" has no
# stroke wide enough for a pixel of the text colour itself.
near() {
    local a=$1 b=$2 i
    for i in 1 3 5; do
        (($(printf '%d' "0x${a:i:2}") - $(printf '%d' "0x${b:i:2}") <= 10 &&
            $(printf '%d' "0x${b:i:2}") - $(printf '%d' "0x${a:i:2}") <= 10)) || return 1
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

# edge NAME WINDOW X Y W: the row at Y, W pixels from X, is a control's top
# edge; with the four rows above it, window colour, it must stand out 3:1.
edge() {
    local name=$scheme_name-$1 expected=$6 background ink ratio
    save_region "$2" "$3" $(($4 - 4)) "$5" 5 "$shots-$name.png" || die "cannot read the screen"
    read -r background ink ratio <<<"$("$CONTRAST" "$shots-$name.png")"
    echo "# $name: edge $ink on $background, contrast $ratio"
    check "$name: the window around the edge" "$background" "$expected"
    check "$name: the edge stands out (contrast at least 3)" \
        "$(awk -v r="$ratio" 'BEGIN {print (r >= 3) ? "stands out" : "contrast " r}')" "stands out"
}

# scheme_file NAME COLOUR...: a qt6ct scheme of the colours in QPalette's
# role order, alike in every group.
scheme_file() {
    local name=$1 colours
    shift
    colours=$(printf ', %s' "$@")
    colours=${colours#, }
    mkdir -p "$desktop_dir/schemes"
    printf '[ColorScheme]\nactive_colors=%s\ndisabled_colors=%s\ninactive_colors=%s\n' \
        "$colours" "$colours" "$colours" >"$desktop_dir/schemes/$name.conf"
}

# both_windows SCHEME FORM BASE TEXT HIGHLIGHT SELECTED: the program on
# qt6ct's SCHEME, whose button face FORM fills the form and whose base BASE
# the fields, with the text expected in TEXT, and the selected line in
# SELECTED on HIGHLIGHT.
both_windows() {
    scheme_name=$1
    local form=$2 base=$3 highlight=$5 selected=$6
    text_colour=$4
    mkdir -p "$XDG_CONFIG_HOME/qt6ct/colors"
    if [[ -f $desktop_dir/schemes/$scheme_name.conf ]]; then
        cp "$desktop_dir/schemes/$scheme_name.conf" "$XDG_CONFIG_HOME/qt6ct/colors/"
    else
        cp "$schemes/$scheme_name.conf" "$XDG_CONFIG_HOME/qt6ct/colors/"
    fi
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
    local window=$main_window width height help client line first_line host_edit my_ip help_item
    local control region
    wait_for 10 active_is "$window" || die "the window manager did not activate the main window"
    layout_read env QT_QPA_PLATFORMTHEME=qt6ct
    read -r _ _ width height <<<"$(client_geometry "$window")"
    read -r _ _ client <<<"${place[Window]}"
    check "$scheme_name: the layout of the scheme's font: client area" "$width $height" "$client"
    # The list's first line, left of where the scroll bar would stand.
    read -r -a line <<<"$(inset AddressList 4 3 120 16)"
    read -r -a host_edit <<<"$(centre HostEdit)"
    read -r -a my_ip <<<"$(centre MyIpButton)"

    # "MY IP" fills the list and selects its first line. Ctrl and a click
    # then unselect it, which then shows the list's own colours, and the
    # focus goes back to a field; the pointer then goes away from every
    # control.
    save_region "$window" "${line[@]}" "$desktop_dir/list-empty.png"
    click_at "$window" "${my_ip[@]}"
    wait_for 10 regions_differ "$window" "${line[@]}" "$desktop_dir/list-now.png" \
        "$desktop_dir/list-empty.png" || die "$scheme_name: \"MY IP\" filled no line"
    xdotool mousemove 1000 700
    sleep 0.3
    local saved=$text_colour
    text_colour=$selected
    measure SelectedLine "$window" "${line[@]}" "$highlight"
    # A click on the line gives the list the focus, and the line its focus
    # rectangle.
    read -r -a first_line <<<"$(point AddressList 76 10)"
    click_at "$window" "${first_line[@]}"
    xdotool mousemove 1000 700
    sleep 0.3
    measure FocusedLine "$window" "${line[@]}" "$highlight"
    text_colour=$saved
    xdotool keydown ctrl
    click_at "$window" "${first_line[@]}"
    xdotool keyup ctrl
    click_at "$window" "${host_edit[@]}"
    xdotool mousemove 1000 700
    sleep 0.3

    # The buttons' top edges, the focus in a field.
    for control in HostGoButton MyIpButton; do
        read -r -a region <<<"${place[$control]}"
        edge "$control" "$window" $((region[0] + region[2] / 4)) "${region[1]}" $((region[2] / 2)) \
            "$form"
    done

    # A label's region is the label, fitted to its text; a field's its
    # inside, left of its end.
    for control in HostLabel AddressLabel SecondsCaptionLabel ElapsedLabel; do
        read -r -a region <<<"${place[$control]}"
        measure "$control" "$window" "${region[@]}" "$form"
    done
    for control in HostEdit AddressEdit; do
        read -r -a region <<<"$(inset "$control" 4 3 100 16)"
        measure "$control" "$window" "${region[@]}" "$base"
    done
    measure AddressList "$window" "${line[@]}" "$base"

    read -r -a help_item <<<"$(centre HelpItem)"
    click_at "$window" "${help_item[@]}"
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

# White on black, the selection in cyan; the rest as Fusion has it.
scheme_file high-contrast "#ffffff" "#000000" "#ffffff" "#cacaca" "#9f9f9f" "#b8b8b8" "#ffffff" \
    "#ffffff" "#ffffff" "#000000" "#000000" "#767676" "#1aebff" "#000000" "#ffff00" "#ff80ff" \
    "#000000" "#000000" "#000000" "#ffffff" "#c0c0c0"
# Every colour mid grey, every text colour white, which reads on it at 4.48:1
# only: the near-black reads at 4.63:1.
scheme_file mid-grey "#ffffff" "#777777" "#777777" "#777777" "#777777" "#777777" "#ffffff" \
    "#ffffff" "#ffffff" "#777777" "#777777" "#777777" "#777777" "#ffffff" "#777777" "#777777" \
    "#777777" "#777777" "#777777" "#ffffff" "#ffffff"

both_windows darker "#424245" "#3d3d3d" "#ffffff" "#12608a" "#f9f9f9"
both_windows airy "#dcdcdc" "#c8c8c8" "#080000" "#0986d3" "#080000"
both_windows high-contrast "#000000" "#000000" "#ffffff" "#1aebff" "#000000"
both_windows mid-grey "#777777" "#777777" "#080000" "#777777" "#080000"

checks_done

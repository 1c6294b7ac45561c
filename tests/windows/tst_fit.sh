#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The Windows program's texts in one set-up of fonts and dpi (WINE_FONTS,
# WINE_DPI, LOCALE; see wine.sh): the set-up in effect (the dpi the program
# draws at, the family it draws with), every control of the main window inside
# its client area and none over another, each text inside its control, a
# glyph for every character shown, and the help box's last line inside the
# part of the box that shows lines.
#
# usage: tst_fit.sh PROGRAM      (DRIVER names the test driver)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$here/wine.sh"
program=${1:?usage: tst_fit.sh PROGRAM}
wine_setup "${LOCALE:-ru}"
wine_desktop
windows_program_start "$program"
setup="$wine_font_setup, code page $(drive codepage), ${WINE_DPI:-96} dpi"
echo "# $setup"
# The set-up in effect: the program draws at its dpi, not scaled up by Wine
# from 96, and without Wine's fonts only the family fontconfig offers draws.
check "drawn at ${WINE_DPI:-96} dpi" "$(drive probe "$main_window" dpi)" "${WINE_DPI:-96}"
declare -A family=([dejavu]=DejaVu [noto]=Noto)
# first_word FONT: the first word of a font answer's face.
first_word() {
    local face=${1#face=}
    face=${face%%,*}
    echo "${face%% *}"
}

# The controls in the order made (a larger font moves them all).
names=(HostLabel AddressLabel SecondsCaptionLabel ElapsedLabel HostGoButton HostEdit AddressEdit
    AddressGoButton MyIpButton AddressList)
read -r -a children <<<"$(drive children "$main_window")"
check "ten controls" "${#children[@]}" 10
main=$(drive info "$main_window")
client_w=$(field "$main" cw)
client_h=$(field "$main" ch)
echo "# main window: client area ${client_w}x$client_h"
declare -A box=()
for i in "${!names[@]}"; do
    name=${names[$i]}
    control[$name]=${children[$i]}
    info=$(drive info "${children[$i]}")
    x=$(field "$info" x) y=$(field "$info" y) w=$(field "$info" w) h=$(field "$info" h)
    box[$name]="$x $y $w $h"
    font=$(drive probe "$main_window" font "${children[$i]}")
    echo "# $name at $x,$y, ${w}x$h, '$(field "$info" text)': ${font%%,letters*}"
    check "$name: inside the client area" \
        "$((x >= 0 && y >= 0 && x + w <= client_w && y + h <= client_h))" 1
    check "$name: a glyph for every character" "${font##*missing=}" ""
    [[ -z ${family[$wine_font_setup]:-} ]] ||
        check "$name: drawn in ${family[$wine_font_setup]}" "$(first_word "$font")" "${family[$wine_font_setup]}"
    # The text inside the control, edge and all (a label is fitted to it).
    read -r text_w text_h <<<"$(drive probe "$main_window" extent "${children[$i]}" | tr x ' ')"
    if [[ $name == *Label ]]; then
        check "$name: fitted to its text" "${w}x$h" "${text_w}x$text_h"
    elif [[ $name != AddressList ]]; then
        check "$name: its text inside it" "$((text_w + 4 <= w && text_h + 2 <= h))" 1
    fi
done
for ((i = 0; i < ${#names[@]}; i++)); do
    for ((j = i + 1; j < ${#names[@]}; j++)); do
        read -r ax ay aw ah <<<"${box[${names[$i]}]}"
        read -r bx by bw bh <<<"${box[${names[$j]}]}"
        apart=$((ax + aw <= bx || bx + bw <= ax || ay + ah <= by || by + bh <= ay))
        ((apart)) || check "${names[$i]} and ${names[$j]} apart" "overlap" "apart"
    done
done

# After a lookup the seconds label shows the new time, fitted again.
drive click "${control[HostGoButton]}" >/dev/null
read -r ex _ <<<"${box[ElapsedLabel]}"
read -r cx _ cw _ <<<"${box[SecondsCaptionLabel]}"
check "the seconds label clear of its caption" "$((cx + cw <= ex))" 1
font=$(drive probe "$main_window" font "${control[ElapsedLabel]}")
check "the seconds label's digits drawn" "${font##*missing=}" ""

# The help window: its whole text shows.
drive post "$main_window" 0x0111 "$(help_item_id)" 0 >/dev/null
help=$(wait_window obj_Form HELP) || die "no help window"
memo=$(drive children "$help")
info=$(drive info "$help")
memo_info=$(drive info "$memo")
fit=$(drive probe "$help" text-box-fit "$memo")
font=$(drive probe "$help" font "$memo")
echo "# help window: client area $(field "$info" cw)x$(field "$info" ch), text box $(field "$memo_info" w)x$(field "$memo_info" h): $fit; ${font%%,letters*}"
IFS=, read -r lines _ bottom _ shown <<<"$fit"
check "help: the last line inside the box's shown lines (${lines#*=} lines)" \
    "$((${bottom#*=} <= ${shown#*=}))" 1
check "help: the text box inside the window" \
    "$(($(field "$memo_info" x) + $(field "$memo_info" w) <= $(field "$info" cw) &&
        $(field "$memo_info" y) + $(field "$memo_info" h) <= $(field "$info" ch)))" 1
check "help: a glyph for every character" "${font##*missing=}" ""
[[ -z ${family[$wine_font_setup]:-} ]] ||
    check "help: drawn in ${family[$wine_font_setup]}" "$(first_word "$font")" "${family[$wine_font_setup]}"

checks_done

#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The Windows program right after start, as the Windows API shows it: its
# two top-level windows, the ten controls, the menu bar, the task-bar
# button's menu, icons, colours, focus and the version block; then the
# keys. LOCALE is ru (code page 1251) or en (code page 1252): the texts
# must read the same in both.
#
# usage: tst_main_window.sh PROGRAM      (DRIVER names the test driver)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$here/wine.sh"
program=${1:?usage: tst_main_window.sh PROGRAM}
wine_setup "${LOCALE:-ru}"
wine_desktop
windows_program_start "$program"
find_controls
echo "# locale $wine_lc"
case $wine_locale in ru) code_page=1251 ;; en) code_page=1252 ;; esac
check "the ANSI code page of the locale" "$(drive codepage)" "$code_page"
# The caption's Windows-1251 bytes through the ANSI API: right only where
# the ANSI code page is 1251, which is what the program's wide texts avoid.
case $wine_locale in ru) ansi_caption=$main_caption ;; en) ansi_caption="Êîíâåðòîð Tervalo" ;; esac
check "the caption's Windows-1251 bytes through the ANSI API" \
    "$(drive ansi-text "$(printf '%s' "$main_caption" | iconv -f UTF-8 -t WINDOWS-1251 | od -An -v -tx1 | tr -d ' \n')")" \
    "$ansi_caption"

# The application window: invisible owner with the task-bar button.
app=$(drive info "$app_window")
check "application window: caption" "$(field "$app" text)" quorbel
# WS_POPUP, WS_VISIBLE, WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX; the system
# adds WS_CLIPSIBLINGS to every top-level window.
check "application window: style" "$(field "$app" style)" 0x94ca0000
check "application window: WS_EX_APPWINDOW" $(($(field "$app" exstyle) & 0x40000)) $((0x40000))
check "application window: place and size" "$(field "$app" x),$(field "$app" y) $(field "$app" w)x$(field "$app" h)" "0,0 0x0"
check "application window: no owner" "$(field "$app" owner)" 0x0

# The main window.
main=$(drive info "$main_window")
check "main window: caption" "$(field "$main" text)" "$main_caption"
check "main window: style" "$(field "$main" style)" 0x16cf0000
check "main window: no WS_EX_APPWINDOW" $(($(field "$main" exstyle) & 0x40000)) 0
check "main window: owned by the application window" "$(field "$main" owner)" "$app_window"
read -r main_x main_y main_cw main_ch <<<"${layout[MainWindow]}"
check "main window: outer corner" "$(field "$main" x),$(field "$main" y)" "$main_x,$main_y"
# The client area set before the menu bar: the outer size is that of a
# client area of that size without a menu, and the menu bar's height comes
# out of it.
read -r outer_w outer_h <<<"$(drive adjust 0x16cf0000 "$(field "$main" exstyle)" "$main_cw" "$main_ch" 0)"
read -r _ menu_h <<<"$(drive adjust 0x16cf0000 "$(field "$main" exstyle)" "$main_cw" "$main_ch" 1)"
menu_bar=$((menu_h - outer_h))
check "main window: outer size of a $main_cw x $main_ch client area" "$(field "$main" w)x$(field "$main" h)" "${outer_w}x$outer_h"
check "main window: client area below the menu bar" "$(field "$main" cw)x$(field "$main" ch)" "${main_cw}x$((main_ch - menu_bar))"
read -r _ list_top _ list_height <<<"${layout[AddressList]}"
list_bottom=$((list_top + list_height))
((list_bottom <= main_ch - menu_bar)) || check "the list's lower edge inside the client area" "$((main_ch - menu_bar))" ">= $list_bottom"

# The ten controls, in the order they were made.
order=()
for child in $(drive children "$main_window"); do
    for name in "${!control[@]}"; do
        [[ ${control[$name]} == "$child" ]] && order+=("$name")
    done
done
check "controls: ten, in the order made" "${order[*]}" \
    "HostLabel AddressLabel SecondsCaptionLabel ElapsedLabel HostGoButton HostEdit AddressEdit AddressGoButton MyIpButton AddressList"
btnface=$(drive syscolour 15)
window_colour=$(drive syscolour 5)
for row in "${main_controls[@]}"; do
    IFS='|' read -r name class left top width height text style exstyle <<<"$row"
    answer=$(drive info "${control[$name]}")
    size="$(field "$answer" w)x$(field "$answer" h)"
    if [[ $width == fit ]]; then
        check "$name: fitted to its text plus 1" "$size" "$(drive probe "$main_window" extent "${control[$name]}")"
    else
        check "$name: size" "$size" "${width}x$height"
    fi
    check "$name: class, place, text" "$(field "$answer" class) $(field "$answer" x),$(field "$answer" y) '$(field "$answer" text)'" \
        "$class $left,$top '$text'"
    actual_style=$(field "$answer" style)
    if [[ $name == AddressList ]]; then
        # No lines yet, so no scroll bar and no WS_VSCROLL.
        check "$name: style" "$actual_style" "$(printf '0x%x' $((style & ~0x00200000)))"
    else
        check "$name: style" "$actual_style" "$style"
    fi
    check "$name: extended style" "$(field "$answer" exstyle)" "$exstyle"
    check "$name: child of the main window" "$(field "$answer" parent)" "$main_window"
    # The colours its parent answers: text rgb(8,0,0), opaque, its background;
    # the push buttons are standard ones.
    case $class in obj_STATIC) background=$btnface ;; obj_BUTTON) continue ;; *) background=$window_colour ;; esac
    check "$name: colours" "$(drive probe "$main_window" colours "${control[$name]}")" \
        "text=0x8,background=$background,mode=2,brush=$background"
done

# What the screen shows: the form's own background, the fields' and the
# list's, where no text is drawn.
# window or control | x | y | system colour
painted=(
    "main|5|5|15"
    "main|300|180|15"
    "HostEdit|140|9|5"
    "AddressList|70|40|5"
)
for row in "${painted[@]}"; do
    IFS='|' read -r name x y index <<<"$row"
    window=$main_window
    [[ $name == main ]] || window=${control[$name]}
    check "screen: $name at ($x, $y)" "$(client_colour "$window" "$x" "$y")" "$(rgb "$(drive syscolour "$index")")"
done

list=$(drive lb "${control[AddressList]}")
check "AddressList: no lines, none selected" "$(field "$list" count) $(field "$list" cursel) '$(field "$list" selected)'" "0 -1 ''"

# The menu bar, read inside the program: one command item "HELP".
menu=$(drive probe "$main_window" menu "$main_window")
check "menu bar: one command item HELP" "${menu/id=*,state=/state=}" "count=1|state=0x0,type=0x0,sub=0,text=HELP"
# The task-bar button's menu: Restore greyed, Minimize, Close; no Size, Move
# or Maximize. Wine adds its own last item, "About Wine".
sysmenu=$(drive probe "$app_window" sysmenu "$app_window")
for item in 0xf000:absent 0xf010:absent 0xf030:absent 0xf120:grey 0xf020:enabled 0xf060:enabled; do
    id=${item%:*}
    state=$(grep -o "id=$id,state=0x[0-9a-f]*" <<<"$sysmenu" | sed 's/.*state=//' || true)
    if [[ -z $state ]]; then
        seen=absent
    elif ((state & 1)); then
        seen=grey
    else
        seen=enabled
    fi
    check "task-bar button's menu: item $id" "$seen" "${item#*:}"
done

# Icons: MAINICON of 16 x 16 in 256 colours; the main window's icon a copy
# of the application window's.
# (The driver's answers are read whole: a pipe would not reach it.)
resource=$(drive probe "$main_window" mainicon)
check "MAINICON resource" "${resource%%|loaded=*}" "images=1|16x16,colours=0,bits=8"
app_icon=$(drive probe "$app_window" icons "$app_window")
main_icon=$(drive probe "$main_window" icons "$main_window")
loaded=${resource#*|loaded=}
check "application window's large icon is MAINICON" "$(sed -e 's/^big=//' -e 's/,bighandle.*//' <<<"$app_icon")" "$loaded"
check "main window's large icon: the same picture" "${main_icon%%,bighandle*}" "${app_icon%%,bighandle*}"
[[ $(grep -o 'bighandle=[^|]*' <<<"$main_icon") != $(grep -o 'bighandle=[^|]*' <<<"$app_icon") ]] ||
    check "main window's icon is a copy" same "another handle"

# Window classes: the forms with the arrow and no brush; the list keeps the
# system list box's double clicks.
for class in obj_App obj_Form; do
    facts=$(drive probe "$main_window" class "$class")
    check "class $class" "${facts#*,}" "arrow=1,background=0x0"
done
facts=$(drive probe "$main_window" class obj_LISTBOX)
facts=${facts#style=}
check "class obj_LISTBOX: CS_DBLCLKS" $((${facts%%,*} & 8)) 8
for class in obj_STATIC obj_BUTTON obj_EDIT; do
    [[ $(drive probe "$main_window" class "$class") != none ]] || check "class $class registered" no yes
done

# The focus: on the first GO, with its focus rectangle showing.
check "focus on HostGoButton" "$(field "$(drive focus "$main_window")" focus)" "${control[HostGoButton]}"
check "HostGoButton's focus rectangle shows" $(($(drive send "${control[HostGoButton]}" 0x0129 0 0) & 1)) 0

# The version block, Russian, code page 1251, with the project's version.
version=$(drive version "$(winepath -w "$program" 2>/dev/null)")
release=${TERVALO_VERSION:?TERVALO_VERSION names the version of the project}
check "version block" "$version" "$(printf 'translation=041904e3\tFileVersion=%s\tProductVersion=%s\tFileDescription=Tervalo\tInternalName=Tervalo\tOriginalFilename=Tervalo\tProductName=Tervalo' "$release" "$release")"

# What the X side shows: the captions as the window manager reads them, and
# one task-bar entry, "quorbel".
for window in $(client_list); do
    name=$(window_name "$window")
    skips=no
    net_wm_state "$window" | grep -q _NET_WM_STATE_SKIP_TASKBAR && skips=yes
    case $name in
    "$main_caption") check "X: the main window, without a task-bar entry" "$skips" yes ;;
    quorbel) check "X: the application window's task-bar entry" "$skips" no ;;
    *) check "X: an unexpected window" "$name" "none" ;;
    esac
done
check "X: the main window's caption" "$(for w in $(client_list); do window_name "$w"; done | grep -c "^$main_caption\$")" 1

# Keys, each waited for until the program has handled it. Enter presses no
# button: nothing is looked up.
check "character watch set" "$(drive probe "$main_window" watch-chars)" watching
drive key 0x0d >/dev/null
settle key 2 >/dev/null
check "Enter: nothing looked up" "$(text_of ElapsedLabel)" 0000
# Space presses the focused GO: "localhost" looked up, the time shown.
drive key 0x20 >/dev/null
settle key 2 >/dev/null
check "Space: HostGoButton pressed, the time shown" "$(text_of ElapsedLabel)" 0
check "Space: localhost's address" "$(text_of AddressEdit)" 127.0.0.1

# Tab in an edit field: nothing typed, the focus stays. Wine's edit control
# drops a Tab by itself, so the witness is what reaches the standard edit
# procedure under the program's own.
drive mouse "${control[HostEdit]}" 140 10 left 1 >/dev/null
settle mouse 2 >/dev/null
drive key 0x23 >/dev/null # End
settle key 2 >/dev/null
drive key 0x09 >/dev/null
drive key 0x58 >/dev/null # x
chars=$(settle key 4)
check "Tab: no Tab character reaches the edit control" "$(grep -c "${control[HostEdit]}:9\b" <<<"${chars// /$'\n'}")" 0
check "Tab: the next character does" "$(grep -c "${control[HostEdit]}:120\b" <<<"${chars// /$'\n'}")" 1
check "Tab: the focus stays in the field" "$(field "$(drive focus "$main_window")" focus)" "${control[HostEdit]}"
check "Tab: nothing typed but the x" "$(text_of HostEdit)" localhostx
# With Ctrl or Alt held a Tab character takes its default course. Neither
# makes one from the keyboard, so it is posted while the key is down; the
# probe, posted after it, is answered once it has been handled.
# modifier key (none, Ctrl, Alt) | Tab characters reaching the edit control
for row in "none|0" "0x11|1" "0x12|1"; do
    modifier=${row%|*}
    if [[ $modifier != none ]]; then
        drive key "$modifier" down >/dev/null
        settle key 1 >/dev/null
    fi
    drive post "${control[HostEdit]}" 0x0102 9 0 >/dev/null
    chars=$(drive probe "$main_window" chars)
    if [[ $modifier != none ]]; then
        drive key "$modifier" up >/dev/null
        settle key 1 >/dev/null
    fi
    check "a posted Tab character, modifier $modifier: how many reach the edit control" \
        "$(grep -c "${control[HostEdit]}:9\b" <<<"${chars// /$'\n'}")" "${row#*|}"
done

# On another colour scheme the text stays rgb(8,0,0) where it reads at
# 4.5:1 on its background, else the scheme's own text colour where that reads,
# else white or the near-black, whichever stands out more.
# background index | background | text index | text colour | control | text expected
schemes=(
    "15|0x202020|18|0xe0e0e0|HostLabel|0xe0e0e0"
    "15|0x808080|18|0xffffff|HostLabel|0x8"
    "15|0x595959|18|0xffffff|HostLabel|0xffffff"
    "15|0x595959|18|0x595959|HostLabel|0xffffff"
    "5|0x202020|8|0x202020|AddressList|0xffffff"
    "5|0x0|8|0xd0d0d0|HostEdit|0xd0d0d0"
    "5|0x0|8|0xd0d0d0|AddressList|0xd0d0d0"
    "5|0xffffff|8|0x000000|HostEdit|0x8"
)
for row in "${schemes[@]}"; do
    IFS='|' read -r back_index back text_index text name expected <<<"$row"
    drive probe "$main_window" set-syscolour "$back_index" "$back" >/dev/null
    drive probe "$main_window" set-syscolour "$text_index" "$text" >/dev/null
    check "scheme $back/$text: $name's text colour" \
        "$(drive probe "$main_window" colours "${control[$name]}")" \
        "text=$expected,background=$back,mode=2,brush=$back"
done

checks_done

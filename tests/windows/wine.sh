# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034  # wine_locale is for the sourcing test
# Tervalo under Wine: a private Wine prefix for each run, a locale of our
# own, and (for the window tests) a private X desktop with openbox.
# Sourced by wine-run and the tst_*.sh scripts; bash only.
#
# wine_setup LOCALE     ru (ru_RU.CP1251, ANSI code page 1251) or en
#                       (en_US.ISO-8859-1, code page 1252): checks for Wine,
#                       makes the prefix and the locale; exit 77 without Wine
#                       WINE_FONTS and WINE_DPI choose the set-up of fonts:
#                       wine (Wine's own fonts in C:\windows\Fonts, the
#                       default), dejavu or noto (none of Wine's, and
#                       fontconfig offering only DejaVu, or only Noto);
#                       LogPixels 96 (the default), 120 or 144
# wine_desktop          Xvfb (-displayfd) and openbox, as the desktop tests do
# wine_run PROGRAM...   runs a Windows program in the prefix, in the locale
#
# TERVALO_WINE_ROOT is the build directory's place for prefixes; the first
# run makes a template there with wineboot, every run copies it.

here_wine=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../desktop/desktop.sh
source "$here_wine/../desktop/desktop.sh"

wine_root=${TERVALO_WINE_ROOT:-${TMPDIR:-/tmp}/tervalo-wine}
wine_locale=
wine_font_setup=
wine_prefix=
wine_lc=

# No debug channels, no prompts to install Mono or Gecko, no menu entries or
# file associations written into the user's own desktop.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

wine_teardown() {
    # The driver ends when its input does.
    [[ -z $driver_in ]] || exec {driver_in}>&-
    if [[ -n $wine_prefix && -d $wine_prefix ]]; then
        WINEPREFIX=$wine_prefix wineserver -k 2>/dev/null || true
        WINEPREFIX=$wine_prefix wineserver -w 2>/dev/null || true
        rm -rf "$wine_prefix"
    fi
    teardown
}
trap wine_teardown EXIT

# The template prefix, made once per Wine version; runs wait for each other
# while it is made.
wine_template() {
    local template=$wine_root/template stamp version
    version=$(wine --version 2>/dev/null)
    mkdir -p "$wine_root"
    (
        flock 9
        stamp=$(cat "$template/.tervalo-wine-version" 2>/dev/null || true)
        if [[ $stamp != "$version" ]]; then
            rm -rf "$template" "$template.new"
            # No display: wineboot then needs none and opens no window.
            if ! env -u DISPLAY WINEPREFIX="$template.new" wineboot -i >"$wine_root/wineboot.log" 2>&1 ||
                ! WINEPREFIX="$template.new" wineserver -w; then
                echo "wineboot -i failed: $(tail -n 1 "$wine_root/wineboot.log")" >&2
                exit 1
            fi
            echo "$version" >"$template.new/.tervalo-wine-version"
            mv "$template.new" "$template"
        fi
    ) 9>"$wine_root/template.lock" || die "cannot make the Wine prefix template in $wine_root"
}

wine_setup() {
    local tool
    for tool in wine wineserver wineboot localedef flock; do
        command -v "$tool" >/dev/null || skip "$tool not found (scripts/install-deps windows installs it)"
    done
    # Debian's wine runs 32-bit programs only with wine32:i386 installed.
    [[ -x /usr/lib/wine/wine || -x /usr/lib/i386-linux-gnu/wine/wine ]] ||
        skip "Wine's 32-bit loader is missing (wine32:i386; scripts/install-deps windows installs it)"
    case ${1:-ru} in
    ru) wine_lc=ru_RU.CP1251 ;;
    en) wine_lc=en_US.ISO-8859-1 ;;
    *) die "unknown locale $1 (ru or en)" ;;
    esac
    wine_locale=${1:-ru}
    mkdir -p "$desktop_dir/locales"
    local input=${wine_lc%%.*} charmap=${wine_lc#*.}
    [[ $charmap == ISO-8859-1 ]] || charmap=CP1251
    localedef -i "$input" -f "$charmap" "$desktop_dir/locales/$wine_lc" >"$desktop_dir/localedef.log" 2>&1 ||
        die "cannot build the locale $wine_lc (scripts/install-deps installs locales)"
    wine_template
    mkdir -p "$wine_root/runs"
    wine_prefix=$(mktemp -d "$wine_root/runs/prefix.XXXXXX")
    cp -a "$wine_root/template/." "$wine_prefix/"
    export WINEPREFIX=$wine_prefix
    wine_fonts "${WINE_FONTS:-wine}" "${WINE_DPI:-96}"
}

# wine_fonts wine|dejavu|noto DPI: the fonts the prefix offers, and its dpi.
# Wine reads its own fonts (fonts-wine) from C:\windows\Fonts as Windows
# does, and Wine 10 from its data directory too; the system's come through
# fontconfig, here a configuration of the run's own where the set-up names
# one family.
wine_fonts() {
    local wine_fonts_dir=/usr/share/wine/fonts
    wine_font_setup=$1
    case $1 in
    wine)
        compgen -G "$wine_fonts_dir/*.fon" >/dev/null ||
            skip "Wine's own fonts are missing (fonts-wine; scripts/install-deps windows installs it)"
        ln -s "$wine_fonts_dir"/* "$wine_prefix/drive_c/windows/Fonts/"
        ;;
    dejavu | noto)
        local dir=/usr/share/fonts/truetype/$1
        [[ -d $dir ]] || skip "$dir is missing (fonts-dejavu-core, fonts-noto-core)"
        printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
            "$dir" "$desktop_dir/fontconfig-cache" >"$desktop_dir/fonts-$1.conf"
        export FONTCONFIG_FILE=$desktop_dir/fonts-$1.conf
        # As where fonts-wine is not installed: an empty directory over
        # Wine's own, in the sandbox's private mounts only.
        if [[ -d $wine_fonts_dir ]]; then
            [[ -n ${TERVALO_SANDBOX_STATE:-} ]] ||
                die "the set-up $1 hides $wine_fonts_dir: run it in tests/sandbox/run-in-sandbox"
            mkdir "$desktop_dir/no-wine-fonts"
            mount --bind "$desktop_dir/no-wine-fonts" "$wine_fonts_dir" || die "cannot hide $wine_fonts_dir"
        fi
        ;;
    *) die "unknown font set-up $1 (wine, dejavu or noto)" ;;
    esac
    if [[ $2 != 96 ]]; then
        # Where Wine reads the dpi: the user's desktop settings.
        wine_run reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f \
            >"$desktop_dir/reg.log" 2>&1 || die "cannot set LogPixels $2"
        # Wine 10 scales a program that is not DPI-aware up from 96 dpi, as
        # Windows 8 and later do; Wine 8 and Windows 7's XP-style scaling
        # give it the larger fonts instead. Wine's own per-program option
        # asks for that here, and the driver measures in the same pixels.
        local options='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Image File Execution Options' exe
        for exe in tervalo.exe driver.exe; do
            wine_run reg add "$options\\$exe" /v dpiAwareness /t REG_DWORD /d 1 /f \
                >>"$desktop_dir/reg.log" 2>&1 || die "cannot make $exe aware of the dpi"
        done
        WINEPREFIX=$wine_prefix wineserver -w
    fi
}

# Xvfb with openbox; the desktop tests' own start less their screen reader.
wine_desktop() {
    local tool
    for tool in Xvfb openbox xprop xclip; do
        command -v "$tool" >/dev/null || skip "$tool not found (scripts/install-deps installs it)"
    done
    xserver_start
    openbox --sm-disable >"$desktop_dir/openbox.log" 2>&1 &
    wm_pid=$!
    wait_for 20 wm_running || die "openbox did not take over display $DISPLAY"
}

# wine_run PROGRAM ARGS...: in the prefix and the locale; the tools of the
# test keep theirs.
wine_run() {
    env LC_ALL="$wine_lc" LANG="$wine_lc" LOCPATH="$desktop_dir/locales" wine "$@"
}

# The test driver beside the test: one command a line, one answer a line,
# over two FIFOs whose ends every subshell of the test inherits. DRIVER
# names driver.exe; its hook library lies beside it.
driver_in=
driver_out=
driver_start() {
    [[ -f ${DRIVER:-} ]] || skip "the test driver is not built: ${DRIVER:-DRIVER unset} (make windows-tests)"
    mkfifo "$desktop_dir/driver.in" "$desktop_dir/driver.out"
    wine_run "$DRIVER" <"$desktop_dir/driver.in" >"$desktop_dir/driver.out" 2>"$desktop_dir/driver.log" &
    helper_pids+=("$!")
    exec {driver_in}>"$desktop_dir/driver.in" {driver_out}<"$desktop_dir/driver.out"
}

# drive COMMAND ARGS...: the driver's answer on standard output.
drive() {
    local IFS=$'\t' answer
    printf '%s\n' "$*" >&"$driver_in"
    read -r -t 120 answer <&"$driver_out" || die "the test driver did not answer: $*"
    printf '%s\n' "$answer"
}

# help_item_id: the id of the main window's menu item HELP, which a posted
# WM_COMMAND (0x0111) with it chooses, as the menu sends it.
help_item_id() {
    local menu
    menu=$(drive probe "$main_window" menu "$main_window")
    menu=${menu#*|id=}
    printf '%s\n' "${menu%%,*}"
}

# field ANSWER KEY: the value of KEY=value in a tab-separated answer.
field() {
    local IFS=$'\t' item
    for item in $1; do
        [[ $item == "$2="* ]] && { printf '%s\n' "${item#*=}"; return 0; }
    done
    return 1
}

# wait_window CLASS CAPTION: the window's handle once it exists.
wait_window() {
    local deadline=$((SECONDS + 30)) window
    while ((SECONDS < deadline)); do
        window=$(drive find "$1" "$2")
        [[ $window != 0 ]] && { echo "$window"; return 0; }
        sleep 0.2
    done
    return 1
}

# The program started in the prefix and the locale, its windows found:
# app_window (obj_App), main_window (obj_Form "Конвертор Tervalo").
windows_program_start() {
    [[ -f $1 ]] || skip "$1 is not built (make windows)"
    wine_run "$1" >"$desktop_dir/program.log" 2>&1 &
    program_pid=$!
    [[ -n $driver_in ]] || driver_start
    main_window=$(wait_window obj_Form "$main_caption") || die "the main window did not appear"
    app_window=$(wait_window obj_App quorbel) || die "the application window did not appear"
}

# The main window's controls: name, class, left, top, width, height (fit:
# sized to the text), text at start, style, extended style; the places and
# sizes from the layout fixture. The list box's WS_VSCROLL (0x00200000) is
# set only while its scroll bar shows.
main_controls=()
main_controls_load() {
    local row name class text style exstyle left top width height
    for row in "$@"; do
        IFS='|' read -r name class text style exstyle <<<"$row"
        read -r left top width height <<<"${layout[$name]}"
        main_controls+=("$name|$class|$left|$top|$width|$height|$text|$style|$exstyle")
    done
}
main_controls_load \
    "HostLabel|obj_STATIC|Host|0x5600018c|0x0" \
    "AddressLabel|obj_STATIC|IP adres|0x5600018c|0x0" \
    "SecondsCaptionLabel|obj_STATIC|Время cекунд:|0x5600018c|0x0" \
    "ElapsedLabel|obj_STATIC|0000|0x5600018c|0x0" \
    "HostGoButton|obj_BUTTON|GO|0x56015000|0x0" \
    "HostEdit|obj_EDIT|localhost|0x560100c0|0x200" \
    "AddressEdit|obj_EDIT|127.0.0.1|0x560100c0|0x200" \
    "AddressGoButton|obj_BUTTON|GO|0x56015000|0x0" \
    "MyIpButton|obj_BUTTON|MY IP|0x56015000|0x0" \
    "AddressList|obj_LISTBOX||0x56210941|0x200"
readonly main_controls
declare -A control=()

# Fills control[NAME] with each control's handle, found by class and place.
find_controls() {
    local child answer row name class left top
    control=()
    for child in $(drive children "$main_window"); do
        answer=$(drive info "$child")
        for row in "${main_controls[@]}"; do
            IFS='|' read -r name class left top _ <<<"$row"
            if [[ $(field "$answer" class) == "$class" && $(field "$answer" x) == "$left" &&
                $(field "$answer" y) == "$top" ]]; then
                control[$name]=$child
            fi
        done
    done
    for row in "${main_controls[@]}"; do
        [[ -n ${control[${row%%|*}]:-} ]] || die "no control ${row%%|*} in the main window"
    done
}

# text_of NAME: a control's text.
text_of() {
    drive text "${control[$1]}"
}

# set_text NAME TEXT: WM_SETTEXT, as the user's typing would leave it.
set_text() {
    drive set-text "${control[$1]}" "$2" >/dev/null
}

# The program's lines in the list, comma-separated.
list_lines() {
    field "$(drive lb "${control[AddressList]}")" lines
}

# clipboard_bytes: the CF_TEXT item's bytes in hex, "none" without one.
clipboard_bytes() {
    local answer
    answer=$(drive clipboard)
    field "$answer" bytes || echo none
}

hex_of() {
    printf '%s' "$1" | od -An -v -tx1 | tr -d ' \n'
}

# The program has ended: program_rc holds its exit code.
wait_program_end() {
    program_wait "$1"
}

# x_window NAME: the X window the window manager manages under that name.
x_window() {
    local window
    for window in $(client_list); do
        [[ $(window_name "$window") == "$1" ]] && { echo "$window"; return 0; }
    done
    return 1
}

# screen_colour X Y: the colour of one screen pixel as X shows it, #rrggbb
# (XSHOT names the desktop tests' screen reader).
screen_colour() {
    [[ -x ${XSHOT:-} ]] || die "the screen reader xshot is not built: ${XSHOT:-XSHOT unset}"
    "$XSHOT" column "$1" "$2" 1
}

# rgb COLORREF: a Windows colour (0x00bbggrr) as #rrggbb.
rgb() {
    printf '#%02x%02x%02x\n' $(($1 & 0xff)) $((($1 >> 8) & 0xff)) $((($1 >> 16) & 0xff))
}

# client_colour WINDOW X Y: the screen's colour at a point of a window's
# client area.
client_colour() {
    local answer
    answer=$(drive info "$1")
    screen_colour $(($(field "$answer" cx) + $2)) $(($(field "$answer" cy) + $3))
}

# settle KIND COUNT: waits until the program's thread has taken COUNT more
# input messages of KIND (mouse: button messages in client areas; key:
# key presses and releases) and dispatched them, and prints what the hook
# library saw meanwhile. Input comes through the system's queue, so this,
# not a pause, says when its effect is there. Needs watch-chars.
settle() {
    local seen=0 log='' answer deadline=$((SECONDS + 30))
    while ((seen < $2)); do
        ((SECONDS < deadline)) || die "the program did not take $2 $1 message(s): $log"
        answer=$(drive probe "$main_window" chars)
        [[ $answer == none ]] && { sleep 0.05; continue; }
        log+=" $answer"
        seen=$(grep -o "$1:" <<<"$log" | wc -l)
    done
    echo "$log"
}

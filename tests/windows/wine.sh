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
wine_prefix=
wine_lc=

# No debug channels, no prompts to install Mono or Gecko, no menu entries or
# file associations written into the user's own desktop.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

wine_teardown() {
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

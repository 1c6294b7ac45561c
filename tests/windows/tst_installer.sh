#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The NSIS installer under Wine: a silent install into Program Files with a
# Start-menu entry and an uninstaller entry, the program started from the
# Start-menu entry, then a silent uninstall that leaves nothing behind.
#
# usage: tst_installer.sh SETUP PROGRAM      (DRIVER names the test driver)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$here/wine.sh"
setup=${1:?usage: tst_installer.sh SETUP PROGRAM}
built=${2:?usage: tst_installer.sh SETUP PROGRAM}
[[ -f $setup ]] || skip "$setup is not built (make windows-package)"
wine_setup "${LOCALE:-ru}"
wine_desktop

drive_c=$WINEPREFIX/drive_c
install_dir="$drive_c/Program Files/Tervalo"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tervalo.lnk"
readonly key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tervalo'

# Every file of the prefix's drive but its temporary ones, and the
# registry's keys under the uninstall list.
prefix_state() {
    (cd "$drive_c" && find . -path ./windows/temp -prune -o -path './users/*/Temp' -prune -o -print | sort)
    wine_run reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null | tr -d '\r' | sort
}
prefix_state >"$desktop_dir/before"
(($(wc -l <"$desktop_dir/before") > 100)) || die "the prefix's files could not be listed"

rc=0
wine_run "$setup" /S >"$desktop_dir/setup.log" 2>&1 || rc=$?
check "silent install: exit code" "$rc" 0
for file in tervalo.exe LICENSE.txt README.txt uninstall.exe; do
    check "installed: Program Files\\Tervalo\\$file" "$([[ -f $install_dir/$file ]] && echo present)" present
done
check "installed: the program as built" "$(cmp -s "$built" "$install_dir/tervalo.exe" && echo same)" same
check "installed: the Start-menu entry" "$([[ -f $shortcut ]] && echo present)" present
check "installed: the Start-menu entry points at the program" \
    "$(LC_ALL=C grep -a -c 'Program Files\\Tervalo\\tervalo.exe' "$shortcut" 2>/dev/null || true)" 1
entry=$(wine_run reg query "$key" 2>/dev/null | tr -d '\r')
value() {
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<<"$entry"
}
check "uninstaller entry: DisplayName" "$(value DisplayName)" Tervalo
check "uninstaller entry: UninstallString" "$(value UninstallString)" '"C:\Program Files\Tervalo\uninstall.exe"'
check "uninstaller entry: QuietUninstallString" "$(value QuietUninstallString)" '"C:\Program Files\Tervalo\uninstall.exe" /S'

# Started from its Start-menu entry, it runs from where it was installed.
wine_run start /unix "$shortcut" >"$desktop_dir/start.log" 2>&1
driver_start
main_window=$(wait_window obj_Form "$main_caption") || die "the installed program's main window did not appear"
check "started from the Start menu: the installed program" "$(drive image "$main_window")" 'C:\\Program Files\\Tervalo\\tervalo.exe'
drive post "$main_window" 0x0010 0 0 >/dev/null
check "the installed program closes" "$(drive wait-gone "$main_window" 10000)" 1

# The uninstaller copies itself away and runs from there: wait for the
# folder to go.
rc=0
wine_run "$install_dir/uninstall.exe" /S >"$desktop_dir/uninstall.log" 2>&1 || rc=$?
check "silent uninstall: exit code" "$rc" 0
for _ in $(seq 300); do [[ -e $install_dir ]] || break; sleep 0.1; done
check "uninstalled: the folder gone" "$([[ -e $install_dir ]] && echo present || echo gone)" gone
check "uninstalled: the Start-menu entry gone" "$([[ -e $shortcut ]] && echo present || echo gone)" gone
check "uninstalled: the uninstaller entry gone" "$(wine_run reg query "$key" >/dev/null 2>&1 && echo present || echo gone)" gone
prefix_state >"$desktop_dir/after"
check "uninstalled: the prefix as before" "$(diff "$desktop_dir/before" "$desktop_dir/after" | grep '^[<>]' | head -n 5 | tr '\n' ' ')" ""

checks_done

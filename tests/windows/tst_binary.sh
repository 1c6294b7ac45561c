#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The Windows program file as Windows loads it: PE32 for Intel 80386, the
# GUI subsystem, and imports from Windows system DLLs only, so that it runs
# with nothing beside it. Windows Sockets is not among them: the program
# loads it at the first lookup, not at every start.
#
# usage: tst_binary.sh PROGRAM
set -euo pipefail
program=${1:?usage: tst_binary.sh PROGRAM}
objdump=i686-w64-mingw32-objdump
# shellcheck source-path=SCRIPTDIR source=../checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
need "$objdump"
[[ -f $program ]] || skip "$program is not built (make windows)"

headers=$("$objdump" -p "$program")
check "file format" "$(sed -n 's/.*file format //p' <<<"$headers" | head -n 1)" pei-i386
check "PE32" "$(awk '$1 == "Magic" {print $2}' <<<"$headers")" 010b
check "GUI subsystem" "$(awk '$1 == "Subsystem" {print $2}' <<<"$headers")" 00000002
# What every Windows has in its system directory.
system=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll shell32.dll user32.dll version.dll wsock32.dll "
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort | tr '\n' ' ')
for dll in $imports; do
    check "imports $dll: a Windows system DLL" "$([[ $system == *" $dll "* ]] && echo system)" system
done
check "Windows Sockets not loaded at start" "$([[ " $imports" == *" wsock32.dll "* || " $imports" == *" ws2_32.dll "* ]] && echo loaded)" ""

checks_done
echo "all checks passed"

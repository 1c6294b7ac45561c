#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The Debian package as a user gets it, as package.build left it: its
# control fields and files as dpkg sees them, then unpacked into a scratch
# root and the unpacked binary started on a private X desktop.
#
# usage: tst_package.sh DEB_DIR VERSION
# XSHOT names the desktop tests' screen reader.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=package.sh
source "$here/package.sh"
# shellcheck source-path=SCRIPTDIR source=../desktop/desktop.sh
source "$here/../desktop/desktop.sh"
readonly id=org.tervalo.Tervalo version=${2:?usage: tst_package.sh DEB_DIR VERSION}

for tool in dpkg dpkg-deb readelf; do
    command -v "$tool" >/dev/null || die "$tool not found (scripts/install-deps installs it)"
done
deb_find "${1:?usage: tst_package.sh DEB_DIR VERSION}"
root=$desktop_dir/root
arch=$(dpkg --print-architecture)
check "file name" "$(basename "$deb")" "tervalo_${version}_$arch.deb"
echo "# $(basename "$deb"), $(stat -c %s "$deb") bytes"

field() { dpkg-deb -f "$deb" "$1"; }
check "Package" "$(field Package)" tervalo
check "Version" "$(field Version)" "$version"
check "Architecture" "$(field Architecture)" "$arch"
check "Section" "$(field Section)" net
check "Priority" "$(field Priority)" optional
check "Maintainer given" "$(field Maintainer | grep -c '<.*@.*>')" 1
check "no home page that nobody gave" "$(field Homepage)" ""
check "Recommends: the Wayland platform plugin" "$(field Recommends)" qt6-wayland
check "Description given" "$(field Description | head -n 1)" "host name and IPv4 address converter"

# Each file with its mode and owner; nothing else goes into the package.
listing=$(dpkg-deb -c "$deb")
expected="-rwxr-xr-x root/root ./usr/bin/tervalo
-rw-r--r-- root/root ./usr/share/applications/$id.desktop
-rw-r--r-- root/root ./usr/share/doc/tervalo/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/tervalo/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/$id.svg
-rw-r--r-- root/root ./usr/share/man/man1/tervalo.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/$id.metainfo.xml"
# The lintian override where this release's AppStream warns only that no
# home page is named (see debian/rules).
if command -v appstreamcli >/dev/null; then
    dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./usr/share/metainfo/$id.metainfo.xml" \
        >"$desktop_dir/$id.metainfo.xml"
    if ! appstreamcli validate --no-net "$desktop_dir/$id.metainfo.xml" >/dev/null 2>&1; then
        expected+=$'\n'"-rw-r--r-- root/root ./usr/share/lintian/overrides/tervalo"
    fi
fi
for size in 16 22 24 32 48 64 128 256; do
    expected+=$'\n'"-rw-r--r-- root/root ./usr/share/icons/hicolor/${size}x$size/apps/$id.png"
done
check "files, modes and owners" \
    "$(awk '$1 !~ /^d/ {print $1, $2, $6}' <<<"$listing" | sort)" "$(sort <<<"$expected")"
check "directories: 0755, root's" \
    "$(awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root") {print $1, $2, $6}' <<<"$listing")" ""

mkdir "$root"
dpkg -x "$deb" "$root" || die "dpkg -x failed"
program=$root/usr/bin/tervalo
# A search path into the build tree would work here and nowhere else.
check "the binary looks for libraries in no private place" \
    "$(readelf -d "$program" | grep -cE '\((RPATH|RUNPATH)\)' || true)" 0
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
check "metadata: product name" "$(grep -c '<name>Tervalo</name>' "$metainfo")" 1
check "metadata: release" "$(grep -c "<release version=\"$version\"" "$metainfo")" 1
check "metadata: no home page or screenshot address that nobody gave" \
    "$(grep -cE '<url |<screenshots>' "$metainfo" || true)" 0
# Depends is what the libraries the binary links call for: the package that
# ships each of them, by whatever name this release gives it (Debian 13's
# carry the 64-bit time suffix: libqt6core6t64), and nothing besides.
depends=$(field Depends)
echo "# Depends: $depends"
# owner SONAME: the native package that ships the library, from dpkg's own
# file lists; with merged /usr the path dpkg recorded may lack /usr or have it.
owner() {
    local path candidate owners=
    path=$(ldconfig -p | awk -v name="$1" -v machine="$(uname -m | tr _ -)" \
        '$1 == name && $0 ~ machine {print $NF; exit}')
    for candidate in "$path" "/usr$path" "${path#/usr}"; do
        [[ -n $path ]] && owners=$(dpkg-query -S "$candidate" 2>/dev/null) && break
    done
    tr ',' '\n' <<<"${owners%%: *}" | sed 's/^ *//' |
        awk -F: -v arch="$arch" 'NF == 1 || $2 == arch {print $1; exit}'
}
owners=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' |
    while read -r library; do owner "$library"; done | sort -u)
echo "# the packages of the libraries it links: ${owners//$'\n'/ }"
check "Depends: the packages of the libraries it links, nothing else" \
    "$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | sort -u)" "$owners"
# Stripped: the debug symbols are in the -dbgsym package.
check "the binary is stripped" "$(readelf -S "$program" | grep -c '\.debug_info' || true)" 0

desktop_start
# Started as a launcher starts an entry with StartupNotify=true: once its
# window is mapped, the program tells the launcher that it has started
# (a _NET_STARTUP_INFO message to the root window).
xev -root -event property >"$desktop_dir/xev.log" 2>&1 &
helper_pids+=($!)
xev_listens() {
    xprop -root -f TERVALO_PING 8s -set TERVALO_PING 1 && grep -q TERVALO_PING "$desktop_dir/xev.log"
}
wait_for 10 xev_listens || die "xev does not listen on the root window"
program_start "$program" env DESKTOP_STARTUP_ID="tervalo-test_TIME0"
wait_for 10 grep -q _NET_STARTUP_INFO "$desktop_dir/xev.log" || true
check "startup notification sent once the window is mapped" \
    "$(grep -c 'message_type .*(_NET_STARTUP_INFO_BEGIN)' "$desktop_dir/xev.log")" 1
check "the unpacked binary runs" "$(readlink "/proc/$program_pid/exe")" "$program"
check "its main window is shown" "$(window_name "$main_window")" "$main_caption"
check "window class" "$(xprop -id "$main_window" WM_CLASS | awk -F'"' '{print $4}')" quorbel

# The window manager's close, as from the title bar, ends it with code 0.
wmctrl -i -c "$main_window"
program_wait 10
check "closing the main window ends the program with exit code 0" "$program_rc" 0

checks_done

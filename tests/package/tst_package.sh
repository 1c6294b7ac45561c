#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The Debian package as a user gets it: built by cpack from the build tree,
# its control fields and files as dpkg sees them, then unpacked into a
# scratch root and the unpacked binary started on a private X desktop.
#
# usage: tst_package.sh BUILD_DIR
# XSHOT names the desktop tests' screen reader.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../desktop/desktop.sh
source "$here/../desktop/desktop.sh"
build=$(cd "${1:?usage: tst_package.sh BUILD_DIR}" && pwd)
readonly id=org.tervalo.Tervalo version=1.0.0.0

for tool in cpack dpkg dpkg-deb dpkg-shlibdeps readelf; do
    command -v "$tool" >/dev/null || die "$tool not found (scripts/install-deps installs it)"
done

# Everything goes under the desktop's directory, which the teardown removes.
out=$desktop_dir/out
root=$desktop_dir/root
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$desktop_dir/cpack.log" 2>&1 ||
    die "cpack failed"
arch=$(dpkg --print-architecture)
deb=$out/tervalo_${version}_$arch.deb
[[ -f $deb ]] || die "no $(basename "$deb") among: $(cd "$out" && echo *.deb)"
echo "# $(basename "$deb"), $(stat -c %s "$deb") bytes"

field() { dpkg-deb -f "$deb" "$1"; }
check "Package" "$(field Package)" tervalo
check "Version" "$(field Version)" "$version"
check "Architecture" "$(field Architecture)" "$arch"
check "Section" "$(field Section)" net
check "Maintainer given" "$(field Maintainer | grep -c '<.*@.*>')" 1
check "Description given" "$(field Description | head -n 1)" "Host name and IPv4 address converter"
depends=$(field Depends)
echo "# Depends: $depends"
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6; do
    check "Depends names $library" "$(tr ',' '\n' <<<"$depends" | grep -c "^ *$library ")" 1
done

# Each file with its mode and owner; nothing else goes into the package.
listing=$(dpkg-deb -c "$deb")
check "files, modes and owners" \
    "$(awk '$1 !~ /^d/ {print $1, $2, $6}' <<<"$listing" | sort)" \
    "$(sort <<EOT
-rwxr-xr-x root/root ./usr/bin/tervalo
-rw-r--r-- root/root ./usr/share/applications/$id.desktop
-rw-r--r-- root/root ./usr/share/icons/hicolor/16x16/apps/$id.png
-rw-r--r-- root/root ./usr/share/metainfo/$id.metainfo.xml
EOT
)"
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
check "metadata: screenshot" \
    "$(grep -cE '<image>https?://[^<]+/screenshot\.png</image>' "$metainfo")" 1

desktop_start
program_start "$program"
check "the unpacked binary runs" "$(readlink "/proc/$program_pid/exe")" "$program"
check "its main window is shown" "$(window_name "$main_window")" "$main_caption"
check "window class" "$(xprop -id "$main_window" WM_CLASS | awk -F'"' '{print $4}')" quorbel

# The window manager's close, as from the title bar, ends it with code 0.
wmctrl -i -c "$main_window"
program_wait 10
check "closing the main window ends the program with exit code 0" "$program_rc" 0

finish

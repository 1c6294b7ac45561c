#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# cmake --install puts the program, its icon, desktop entry and metadata
# where a Linux desktop looks for them.
# usage: tst_install.sh BUILD_DIR APP_ID
set -euo pipefail
build=${1:?usage: tst_install.sh BUILD_DIR APP_ID}
id=${2:?usage: tst_install.sh BUILD_DIR APP_ID}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
for file in bin/tervalo share/icons/hicolor/16x16/apps/$id.png \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml; do
    [[ -f $root/usr/$file ]] || { echo "not installed: /usr/$file"; exit 1; }
done
[[ -x $root/usr/bin/tervalo ]] || { echo "/usr/bin/tervalo is not executable"; exit 1; }
desktop=$root/usr/share/applications/$id.desktop
for line in "Exec=tervalo" "Icon=$id" "StartupWMClass=quorbel" "Name=Tervalo"; do
    grep -qxF "$line" "$desktop" || { echo "desktop entry lacks $line"; exit 1; }
done
grep -q 'release version="1.0.0.0"' "$root/usr/share/metainfo/$id.metainfo.xml" ||
    { echo "metadata lacks the version"; exit 1; }
echo "installed: $(cd "$root/usr" && find . -type f | sort | tr '\n' ' ')"

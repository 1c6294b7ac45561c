#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# make install puts the stripped program, its icons, desktop entry, metadata
# and manual page where a Linux desktop looks for them, under a prefix of the
# user's own; make uninstall removes exactly those files. The list of them
# lives under the prefix, one per prefix, so it outlives the build tree; a
# user who may not write the default prefix is told to use ~/.local.
# usage: tst_install.sh SOURCE_DIR BUILD_DIR APP_ID VERSION
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
source_dir=${1:?usage: tst_install.sh SOURCE_DIR BUILD_DIR APP_ID VERSION}
build=${2:?usage: tst_install.sh SOURCE_DIR BUILD_DIR APP_ID VERSION}
id=${3:?usage: tst_install.sh SOURCE_DIR BUILD_DIR APP_ID VERSION}
version=${4:?usage: tst_install.sh SOURCE_DIR BUILD_DIR APP_ID VERSION}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/home/.local
manifest=$prefix/share/tervalo/installed-files.txt

# Something of the user's own beside it, which uninstall must leave alone.
mkdir -p "$prefix/share/applications" "$prefix/bin"
echo "theirs" >"$prefix/share/applications/other.desktop"

# As make install does it, without make's build step: the build is this
# test's own tree, which ctest is running. Nothing may need root: every file
# goes under the prefix (the build tree gets cmake's own manifest).
install_into() {
    make -C "$source_dir" install-built BUILD_DIR="$build" PREFIX="$1" >"$scratch/install.log" 2>&1 ||
        { cat "$scratch/install.log" >&2; die "make install into $1"; }
}
install_into "$prefix"
outside=$(grep -E '^-- (Installing|Up-to-date): ' "$scratch/install.log" | grep -vF -- ": $prefix/" || true)
check "make install writes under the prefix only" "$outside" ""

expected="bin/tervalo
share/applications/$id.desktop
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/tervalo.1
share/metainfo/$id.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
    expected+=$'\n'"share/icons/hicolor/${size}x$size/apps/$id.png"
done
installed=$(cd "$prefix" && find . -type f ! -name other.desktop ! -path ./share/tervalo/installed-files.txt |
    sed 's|^\./||' | sort)
check "every file in its place" "$installed" "$(sort <<<"$expected")"
check "the manifest lists them" "$(sort "$manifest")" "$(while read -r file; do echo "$prefix/$file"; done <<<"$expected" | sort)"

program=$prefix/bin/tervalo
check "the program is executable" "$([[ -x $program ]] && echo yes)" yes
if readelf -S "$program" | grep -q '\.symtab\|\.debug_info'; then
    fail "the installed program is not stripped"
else
    pass "the installed program is stripped"
fi
desktop=$prefix/share/applications/$id.desktop
for line in "Exec=tervalo" "Icon=$id" "StartupWMClass=quorbel" "StartupNotify=true" "Name=Tervalo"; do
    check "desktop entry: $line" "$(grep -cxF "$line" "$desktop")" 1
done
check "desktop entry: keywords, English and Russian" \
    "$(grep -cE '^Keywords=.*DNS|^Keywords\[ru\]=.*адрес' "$desktop")" 2
check "metadata: the version" "$(grep -c "release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml")" 1
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
    # A PNG's width and height: bytes 16 to 23, big-endian.
    dimensions=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8}')
    [[ $(head -c 4 "$icon" | od -An -c | tr -d ' ') == '211PNG' && $dimensions == "${size}x$size" ]] ||
        fail "icon $size: not a PNG of $size x $size pixels ($dimensions)"
done
pass "icons: each PNG of its own size"

# The manual page: man finds it under the prefix, renders it without a
# warning, and its NAME line is what whatis and apropos show.
if command -v man >/dev/null && command -v lexgrog >/dev/null; then
    page=$prefix/share/man/man1/tervalo.1
    # In the POSIX locale man renders with groff's ascii device, which has
    # no Cyrillic: the Russian caption is to read in Latin letters there.
    in_locale() { env -i PATH="$PATH" HOME="$scratch" MANWIDTH=80 ${1:+LC_ALL=$1} "${@:2}"; }
    caption() { tr -s ' ' | grep -o 'The label beside .* shows' || true; }
    for locale in C.UTF-8 ""; do
        check "man --warnings in the ${locale:-POSIX} locale: none" \
            "$(in_locale "$locale" man --warnings -l "$page" 2>&1 >/dev/null)" ""
    done
    check "the caption in C.UTF-8" "$(in_locale C.UTF-8 man -l "$page" 2>/dev/null | caption)" \
        "The label beside Время cекунд: shows"
    check "the caption in the POSIX locale" "$(in_locale "" man -l "$page" 2>/dev/null | caption)" \
        "The label beside Vremya cekund: shows"
    # man-db keeps the POSIX locale's rendering in the cat directory and
    # shows it in C.UTF-8 too: the caption must survive that as well.
    mkdir -p "$scratch/man/man1" "$scratch/man/cat1"
    cp "$page" "$scratch/man/man1/"
    in_locale "" MANPATH="$scratch/man" man tervalo >/dev/null 2>&1 || true
    check "man-db cached the POSIX rendering" "$(ls "$scratch/man/cat1")" "tervalo.1.gz"
    check "the caption in C.UTF-8 from that cache" \
        "$(in_locale C.UTF-8 MANPATH="$scratch/man" man tervalo 2>/dev/null | caption)" \
        "The label beside Vremya cekund: shows"
    check "lexgrog: the NAME line" "$(lexgrog "$page" | cut -d'"' -f2)" \
        "tervalo - convert host names to IPv4 addresses and back"
    check "man tervalo shows the page" \
        "$(LC_ALL=C.UTF-8 MANWIDTH=80 MANPATH="$prefix/share/man" man tervalo 2>/dev/null | grep -c 'EXIT STATUS' || true)" 1
else
    echo "# man-db not installed: the manual page is not checked (scripts/install-deps test installs it)"
fi

# Installed again, and into a second prefix: each prefix keeps its own list.
install_into "$prefix"
check "a second install lists each file once" "$(sort -u "$manifest" | wc -l) $(wc -l <"$manifest")" \
    "$(wc -l <<<"$expected") $(wc -l <<<"$expected")"
second=$scratch/opt/tervalo
install_into "$second"
check "the second prefix has its own list" "$(grep -c "^$second/" "$second/share/tervalo/installed-files.txt")" \
    "$(wc -l <<<"$expected")"

# After make clean the build tree is gone; the lists are not.
uninstall_from() {
    make -C "$source_dir" uninstall BUILD_DIR="$scratch/cleaned" PREFIX="$1" \
        >"$scratch/uninstall.log" 2>&1 || { cat "$scratch/uninstall.log" >&2; fail "make uninstall from $1"; }
}
uninstall_from "$prefix"
left=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
check "make uninstall removes what it installed, and only that" "$left" "share/applications/other.desktop"
check "the list goes with them" "$([[ -e $prefix/share/tervalo ]] && echo there)" ""
check "the other prefix is untouched" "$(cd "$second" && find . -type f | wc -l)" "$(($(wc -l <<<"$expected") + 1))"
uninstall_from "$second"
check "the second prefix is emptied by its own uninstall" "$(cd "$second" && find . -type f | wc -l)" 0

# A user who may not write the default prefix is pointed to ~/.local before
# anything is built, not left with CMake's "Permission denied".
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    command -v setpriv >/dev/null && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
elif [[ ! -w /usr/local ]]; then
    as_user=(env)
fi
if ((${#as_user[@]} > 0)); then
    # The Makefile alone, where that user may read it.
    mkdir "$scratch/tree"
    cp "$source_dir/Makefile" "$scratch/tree/"
    chmod -R a+rX "$scratch"
    said=$("${as_user[@]}" make -C "$scratch/tree" install-prefix 2>&1 || true)
    check "make install as a user: use PREFIX=~/.local" \
        "$(grep -c 'make install PREFIX=~/.local' <<<"$said")$(grep -c 'Permission denied' <<<"$said")" 10
else
    echo "# /usr/local is writable here: the advice to a user without root is not checked"
fi
checks_done

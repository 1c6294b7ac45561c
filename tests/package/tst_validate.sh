#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The desktop entry and the AppStream metadata pass Debian's validators with
# no error and no warning; hints and notes are shown but do not fail.
# usage: tst_validate.sh DESKTOP_FILE METAINFO_FILE
set -uo pipefail
# shellcheck source-path=SCRIPTDIR source=../checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
desktop=${1:?usage: tst_validate.sh DESKTOP_FILE METAINFO_FILE}
metainfo=${2:?usage: tst_validate.sh DESKTOP_FILE METAINFO_FILE}

need desktop-file-validate appstreamcli

# validate NAME PATTERN COMMAND...: the command's exit code and any line of
# its output that matches the pattern of an error or a warning fail the check.
validate() {
    local name=$1 pattern=$2 output rc
    shift 2
    output=$("$@" 2>&1)
    rc=$?
    [[ -n $output ]] && printf "%s\n" "$output" | sed -e "/^$/d" -e "s/^/# /"
    if ((rc != 0)) || grep -qE "$pattern" <<<"$output"; then
        fail "$name (exit code $rc)"
    else
        pass "$name"
    fi
}

validate "desktop-file-validate $(basename "$desktop")" ': (error|warning): ' \
    desktop-file-validate "$desktop"
# A home page only the publisher can give (TERVALO_HOMEPAGE); without one,
# AppStream 1.0 (Debian 13) warns url-homepage-missing, which 0.16 (Debian
# 12) does not know. That warning alone is let through, and only where the
# metadata names no home page: appstreamcli itself, told to count it as a
# hint, must then pass it.
appstream=(appstreamcli validate --no-net --no-color)
if ! grep -q '<url type="homepage">' "$metainfo" && ! report=$("${appstream[@]}" "$metainfo" 2>&1) &&
    grep -qE '^W: .*: url-homepage-missing$' <<<"$report"; then
    echo "# no home page given at build time: url-homepage-missing counts as a hint"
    appstream+=(--override=url-homepage-missing=info)
fi
validate "appstreamcli validate $(basename "$metainfo")" '^[EW]: ' "${appstream[@]}" "$metainfo"

checks_done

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
validate "appstreamcli validate $(basename "$metainfo")" '^[EW]: ' \
    appstreamcli validate --no-net --no-color "$metainfo"

checks_done

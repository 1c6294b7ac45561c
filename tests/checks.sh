# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the shell tests: checks that record a failure and go on, so one
# run shows every fault, and the end that fails the test if any did.
#
# check DESCRIPTION ACTUAL EXPECTED
# checks_done          exits 1 after the count of failed checks, if any

failures=0

check() {
    if [[ $2 == "$3" ]]; then
        echo "ok - $1"
    else
        echo "FAIL - $1: got '$2', expected '$3'" >&2
        failures=$((failures + 1))
    fi
}

checks_done() {
    if ((failures > 0)); then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
}

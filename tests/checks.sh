# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by every shell test, and by the scripts that run tests in
# namespaces: one way to pass, fail, skip and end. Checks record a failure
# and go on, so that one run shows every fault.
#
# check DESCRIPTION ACTUAL EXPECTED  passes if ACTUAL is EXPECTED, else fails
# pass DESCRIPTION                   prints "ok - DESCRIPTION"
# fail DESCRIPTION                   prints "FAIL - DESCRIPTION" and goes on
# die DESCRIPTION                    prints "FAIL - DESCRIPTION", then runs the
#                                    test's on_die if it has one (its logs), and
#                                    exits 1
# skip REASON                        prints "SKIP: REASON", which scripts/show-skips
#                                    shows after ctest, and exits 77
# need TOOL...                       skips unless every tool is installed
# checks_done                        exits 1 after the count of failed checks, if
#                                    any; otherwise prints how many passed

# Sourced twice (a helper that sources it too), it keeps the counts.
failures=${failures:-0}
passes=${passes:-0}

pass() {
    echo "ok - $*"
    passes=$((passes + 1))
}

fail() {
    echo "FAIL - $*" >&2
    failures=$((failures + 1))
}

check() {
    if [[ $2 == "$3" ]]; then
        pass "$1"
    else
        fail "$1: got '$2', expected '$3'"
    fi
}

die() {
    echo "FAIL - $*" >&2
    if declare -F on_die >/dev/null; then
        on_die
    fi
    exit 1
}

skip() {
    echo "SKIP: $*"
    exit 77
}

need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool not found (scripts/install-deps installs it)"
    done
}

checks_done() {
    if ((failures > 0)); then
        echo "$failures of $((passes + failures)) checks failed" >&2
        exit 1
    fi
    echo "all $passes checks passed"
}

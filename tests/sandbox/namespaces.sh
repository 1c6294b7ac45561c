# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash disable=SC2034  # namespaces and userns are for the sourcing script
# Sourced by run-in-sandbox and bench/in-namespace, which run themselves
# again inside private namespaces; the checks of tests/checks.sh come along.
#
# namespaces_for OPTION...  sets namespaces to the unshare options that make
#                           those namespaces here: the plain ones as root;
#                           elsewhere, or where root may not (a container),
#                           in a user namespace in which we are root, and then
#                           userns=1. Skips where neither works.

# shellcheck source-path=SCRIPTDIR source=../checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
export PATH=$PATH:/usr/sbin:/sbin

namespaces_for() {
    need unshare
    namespaces=("$@")
    userns=
    if [[ $(id -u) -ne 0 ]] || ! unshare "${namespaces[@]}" true 2>/dev/null; then
        namespaces=(--map-root-user "${namespaces[@]}")
        userns=1
        unshare "${namespaces[@]}" true 2>/dev/null ||
            skip "cannot create the namespaces here (unshare ${namespaces[*]} fails)"
    fi
}

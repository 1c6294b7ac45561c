#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Copying while other programs hold on to the clipboard, on a real X server:
# a client that takes the CLIPBOARD every 2 ms and never answers a request
# for it must not freeze the window at a double click, and a program reading
# the clipboard in a tight loop must never find it empty while copies go on.
#
# usage: tst_clipboard_attack.sh PROGRAM   (XSHOT and CLIPBOARD_CLIENT name the helpers)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=desktop.sh
source "$here/desktop.sh"
program=${1:?usage: tst_clipboard_attack.sh PROGRAM}
client=${CLIPBOARD_CLIENT:?CLIPBOARD_CLIENT names the helper client}
[[ -x $client ]] || die "the helper client is not built: $client"

readonly clicks=20
readonly longest_ms=500

desktop_start
program_start "$program"
window=$main_window
layout_read
read -r -a list_middle <<<"$(centre AddressList)"

# A right double click copies the current line, wherever the pointer is.
copy() { click_at "$window" "${list_middle[@]}" 3 2; }
clipboard_has_text() { [[ -n $(clipboard_text) ]]; }

read -r -a my_ip <<<"$(centre MyIpButton)"
click_at "$window" "${my_ip[@]}"
copy
wait_for 10 clipboard_has_text || die "\"MY IP\" and a double click copied nothing"
line=$(clipboard_text)
echo "# copying $line"

# The event loop's answer to a ping from outside tells how long the double
# click before it kept the window from answering.
"$client" thief >"$desktop_dir/thief.log" 2>&1 &
thief_pid=$!
helper_pids+=("$thief_pid")
wait_for 10 grep -qx ready "$desktop_dir/thief.log" || die "the thief did not take the clipboard"
frozen=0
slowest=0
for ((i = 1; i <= clicks; ++i)); do
    copy
    ms=$("$client" ping "$window" || true)
    [[ $ms == timeout ]] && ms=30000
    if awk -v ms="$ms" -v limit="$longest_ms" 'BEGIN {exit !(ms > limit)}'; then
        frozen=$((frozen + 1))
        echo "# double click $i: the window answered after $ms ms"
    fi
    slowest=$(awk -v a="$ms" -v b="$slowest" 'BEGIN {print (a > b) ? a : b}')
    # Apart from the next one, so no two make a double click of their own.
    sleep 0.5
done
echo "# the slowest answer after a double click: $slowest ms"
check "$clicks double clicks while a client steals the clipboard: none blocks over $longest_ms ms" \
    "$frozen" 0
kill "$thief_pid"
wait "$thief_pid" 2>/dev/null || true

# The program owns the clipboard again; then copies go on under a reader.
copy
wait_for 10 clipboard_is "$line" || die "the copy after the thief left did not arrive"
"$client" reader 12 >"$desktop_dir/reader.log" 2>&1 &
reader_pid=$!
helper_pids+=("$reader_pid")
for ((i = 1; i <= clicks; ++i)); do
    copy
    sleep 0.2
done
kill -0 "$reader_pid" 2>/dev/null || die "the reader ended before the copies did"
wait "$reader_pid" || die "the reader failed: $(cat "$desktop_dir/reader.log")"
read -r _ reads _ empty <"$desktop_dir/reader.log"
echo "# the reader read the clipboard $reads times"
((reads > clicks)) || die "the reader read only $reads times"
check "a reader in a loop during $clicks copies never finds the clipboard empty" "$empty" 0

checks_done

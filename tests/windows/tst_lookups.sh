#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# The three lookups of the Windows program under Wine, in the DNS sandbox
# (tests/sandbox/run-in-sandbox: its hosts file and dnsmasq records), each
# started by a click on its button.
#
# usage: tst_lookups.sh PROGRAM      (DRIVER names the test driver)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=wine.sh
source "$here/wine.sh"
program=${1:?usage: tst_lookups.sh PROGRAM}
variant=${TERVALO_SANDBOX_VARIANT:-}
[[ $variant == default || $variant == deadserver ]] || skip "needs tests/sandbox/run-in-sandbox around it"
wine_setup "${LOCALE:-ru}"
wine_desktop
windows_program_start "$program"
find_controls

if [[ $variant == deadserver ]]; then
    # A name server that never answers: the lookup waits out the resolver's
    # timeout inside the click, and the label shows that wait.
    set_text HostEdit slow.test
    set_text AddressEdit 192.0.2.1
    set_text ElapsedLabel -
    start=$(date +%s%N)
    drive click "${control[HostGoButton]}" >/dev/null
    waited=$((($(date +%s%N) - start) / 1000000))
    check "unanswered name: the address field stays" "$(text_of AddressEdit)" 192.0.2.1
    check "unanswered name: the click waits for the resolver" "$((waited >= 900))" 1
    shown=$(text_of ElapsedLabel)
    check "unanswered name: the label shows the seconds waited" "$([[ $shown =~ ^[1-9]$ ]] && echo "$((shown * 1000 <= waited + 999))")" 1
    echo "# one lookup: ${waited} ms, label $shown"
    # A double click on GO is two clicks: two lookups one after the other,
    # the label showing the second one's time, not both.
    set_text ElapsedLabel -
    drive probe "$main_window" watch-chars >/dev/null
    start=$(date +%s%N)
    drive mouse "${control[HostGoButton]}" 30 10 left 2 >/dev/null
    clicks=0
    for _ in $(seq 100); do
        seen=$(drive probe "$main_window" chars)
        clicks=$((clicks + $(grep -o "click:${control[HostGoButton]}\b" <<<"$seen" | wc -l)))
        ((clicks >= 2)) && break
        sleep 0.1
    done
    # Answered once the second lookup is over.
    shown=$(text_of ElapsedLabel)
    waited=$((($(date +%s%N) - start) / 1000000))
    echo "# double click: ${waited} ms, label $shown"
    check "double click on GO: two clicks" "$clicks" 2
    check "double click on GO: two waits for the resolver" "$((waited >= 1800))" 1
    check "double click on GO: the label shows the second lookup only" \
        "$([[ $shown =~ ^[1-9]$ ]] && echo "$((shown * 1000 < waited - 500))")" 1
    checks_done
    exit
fi

# The computer's own addresses as Wine gives them: one per interface,
# loopback left out; Windows Sockets itself agrees.
readonly own_addresses=198.51.100.10,192.0.2.10
check "Windows Sockets: the computer's own addresses" "$(field "$(drive resolve -)" addresses)" "$own_addresses"
# Several addresses: the program shows the first that Windows Sockets gives
# it. Wine 8 hands them on in dnsmasq's order in every process, 203.0.113.31
# first; Wine 10 orders them anew in each process (the same order for every
# call of one process), so the order is asked in the program's own.
multi=$(drive probe "$main_window" addresses multi.test)
check "Windows Sockets: multi.test has three addresses" "$(tr , '\n' <<<"$multi" | sort | paste -sd,)" \
    192.0.2.33,198.51.100.32,203.0.113.31
echo "# Windows Sockets' order for multi.test in the program: $multi; in the driver:" \
    "$(field "$(drive resolve multi.test)" addresses)"
multi_first=${multi%%,*}

# elapsed_shown: the seconds label holds a seconds field and fits it.
elapsed_shown() {
    local text size
    text=$(text_of ElapsedLabel)
    size=$(drive info "${control[ElapsedLabel]}")
    size="$(field "$size" w)x$(field "$size" h)"
    [[ $text =~ ^[0-9]$|^[1-5][0-9]$ && $size == "$(drive probe "$main_window" extent "${control[ElapsedLabel]}")" ]] &&
        echo "seconds, fitted" || echo "'$text' $size"
}

# One lookup: BUTTON, the host and address fields before, the host and
# address fields expected after. The seconds label is set to "-" first so
# that each lookup shows it writes the label; the list is never touched.
lookup() {
    local why=$1 button=$2 host=$3 address=$4 host_after=$5 address_after=$6
    set_text HostEdit "$host"
    set_text AddressEdit "$address"
    set_text ElapsedLabel -
    drive click "${control[$button]}" >/dev/null
    check "$why: host field" "$(text_of HostEdit)" "$host_after"
    check "$why: address field" "$(text_of AddressEdit)" "$address_after"
    check "$why: seconds label" "$(elapsed_shown)" "seconds, fitted"
    check "$why: the list untouched" "$(list_lines)" ""
}

# why | button | host before | address before | host after | address after
cases=(
    "name to its address|HostGoButton|one.test|0.0.0.0|one.test|198.51.100.21"
    "several addresses: the first|HostGoButton|multi.test|0.0.0.0|multi.test|$multi_first"
    "the same address twice|HostGoButton|twice.test|0.0.0.0|twice.test|203.0.113.7"
    "localhost from the hosts file|HostGoButton|localhost|0.0.0.0|localhost|127.0.0.1"
    "no such name: the earlier answer stays|HostGoButton|nosuch.test|203.0.113.31|nosuch.test|203.0.113.31"
    "no IPv4 address: the field stays|HostGoButton|v6only.test|192.0.2.1|v6only.test|192.0.2.1"
    "a space before the name is part of it|HostGoButton| one.test|192.0.2.1| one.test|192.0.2.1"
    "a space after the name is part of it|HostGoButton|one.test |192.0.2.1|one.test |192.0.2.1"
    "empty name: the computer's first address|HostGoButton||0.0.0.0||${own_addresses%%,*}"
    "address to its name|AddressGoButton|x|198.51.100.21|one.test|198.51.100.21"
    "a name from a PTR record only|AddressGoButton|x|198.51.100.9|ptronly.test|198.51.100.9"
    "127.0.0.1 from the hosts file|AddressGoButton|x|127.0.0.1|localhost|127.0.0.1"
    "no name: the host field emptied|AddressGoButton|one.test|203.0.113.99||203.0.113.99"
    "255.255.255.255 itself|AddressGoButton|x|255.255.255.255|broadcasthost|255.255.255.255"
    "not an address (abc): 255.255.255.255|AddressGoButton|x|abc|broadcasthost|abc"
    "not an address (1.2.3.256): 255.255.255.255|AddressGoButton|x|1.2.3.256|broadcasthost|1.2.3.256"
    "empty address: 255.255.255.255|AddressGoButton|x||broadcasthost|"
    "a space before the address: not an address|AddressGoButton|x| 198.51.100.21|broadcasthost| 198.51.100.21"
)
for row in "${cases[@]}"; do
    IFS='|' read -r why button host address host_after address_after <<<"$row"
    lookup "$why" "$button" "$host" "$address" "$host_after" "$address_after"
done

# MY IP: one line per own address, the first selected, nothing else changed.
set_text HostEdit keep.test
set_text AddressEdit 192.0.2.99
set_text ElapsedLabel 7
my_ip() {
    drive click "${control[MyIpButton]}" >/dev/null
    local answer
    answer=$(drive lb "${control[AddressList]}")
    check "MY IP $1: the own addresses" "$(field "$answer" lines)" "$own_addresses"
    check "MY IP $1: the first line selected and current" \
        "$(field "$answer" selected) $(field "$answer" cursel)" "0 0"
    check "MY IP $1: the other fields kept" "$(text_of HostEdit) $(text_of AddressEdit) $(text_of ElapsedLabel)" \
        "keep.test 192.0.2.99 7"
}
my_ip "the first time"
# A click on the second line makes it current; MY IP starts afresh.
drive mouse "${control[AddressList]}" 20 $((4 + $(drive send "${control[AddressList]}" 0x01a1 0 0) * 3 / 2)) left 1 >/dev/null
check "a click selects the second line" "$(field "$(drive lb "${control[AddressList]}")" selected)" 1
my_ip "again"

# A double click on a button is two clicks.
drive probe "$main_window" watch-chars >/dev/null
for button in MyIpButton HostGoButton AddressGoButton; do
    drive mouse "${control[$button]}" 30 10 left 2 >/dev/null
    seen=$(settle mouse 4)
    check "double click on $button: two clicks" "$(grep -o "click:${control[$button]}\b" <<<"$seen" | wc -l)" 2
done
check "MY IP twice over: one set of lines" "$(list_lines)" "$own_addresses"

# A local name one byte too long for the 64-byte buffer: the list ends up
# empty, lines of the run before included.
hostname tervalo-host-name-of-sixty-four-characters-0123456789abcdefghijk
drive click "${control[MyIpButton]}" >/dev/null
check "MY IP with an unreadable local name: the list emptied" "$(field "$(drive lb "${control[AddressList]}")" count)" 0
hostname tervalo-box

checks_done

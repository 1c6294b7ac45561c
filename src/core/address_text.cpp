// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the dotted text of an address, the same on every platform.
#include "resolver.h"

std::string AddressText(Ipv4Address address) {
    // inet_ntoa's text, without printf machinery on every lookup; at most
    // 15 characters, so the string needs no allocation either.
    std::string text;
    for (std::size_t i = 0; i < address.bytes.size(); ++i) {
        const unsigned byte = address.bytes[i];
        if (i != 0) {
            text += '.';
        }
        if (byte >= 100) {
            text += static_cast<char>('0' + byte / 100);
        }
        if (byte >= 10) {
            text += static_cast<char>('0' + byte / 10 % 10);
        }
        text += static_cast<char>('0' + byte % 10);
    }
    return text;
}

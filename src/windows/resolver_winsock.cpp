// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the name functions over Windows Sockets 1.1 (wsock32). Winsock
// reads and writes names in the ANSI code page; the core's are UTF-8.
#include <winsock.h>

#include "resolver.h"
#include "resolver_common.h"
#include "text_encoding.h"

static_assert(AF_INET == kInternetFamily);

bool StartSockets() {
    WSADATA data{};
    return WSAStartup(0x0101, &data) == 0;
}

void ReleaseSockets() {
    WSACleanup();
}

std::vector<Ipv4Address> HostAddresses(const std::string& name) {
    // A NUL inside would silently shorten the name, a character the code
    // page lacks would make it another name: neither is looked up.
    if (HasEmbeddedNul(name)) {
        return {};
    }
    const std::optional<std::string> ansi = AnsiOf(name);
    if (!ansi) {
        return {};
    }
    // The null pointer stands for the computer's own name.
    const hostent* answer = gethostbyname(ansi->empty() ? nullptr : ansi->c_str());
    if (answer == nullptr) {
        return {};
    }
    // Copied at once: the next sockets call of this thread overwrites it.
    return AddressesOf(answer->h_addrtype, answer->h_length, answer->h_addr_list);
}

std::string HostName(Ipv4Address address) {
    in_addr raw{};
    raw.s_addr = ToInAddr(address);
    const hostent* answer = gethostbyaddr(reinterpret_cast<const char*>(&raw), sizeof raw, AF_INET);
    if (answer == nullptr || answer->h_name == nullptr) {
        return {};
    }
    return Utf8OfAnsi(answer->h_name);
}

Ipv4Address ParseAddress(const std::string& text) {
    // A text inet_addr cannot be given whole is no address: all bits set, as
    // inet_addr gives for the empty text and any other that is not one.
    in_addr address{};
    address.s_addr = INADDR_NONE;
    const std::optional<std::string> ansi = AnsiOf(text);
    if (!HasEmbeddedNul(text) && ansi) {
        address.s_addr = inet_addr(ansi->c_str());
    }
    return FromInAddr(address.s_addr);
}

std::optional<std::string> LocalHostName() {
    HostNameBuffer buffer{};
    if (gethostname(buffer.data(), static_cast<int>(buffer.size())) != 0) {
        return std::nullopt;
    }
    const std::optional<std::string> name = NameIn(buffer);
    if (!name) {
        return std::nullopt;
    }
    return Utf8OfAnsi(*name);
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the name functions over Windows Sockets 1.1 (wsock32). Winsock
// reads and writes names in the ANSI code page; the core's are UTF-8.
#include <winsock.h>

#include <cstring>

#include "resolver.h"
#include "text_encoding.h"

namespace {

constexpr int kHostNameBuffer = 64;

bool HasEmbeddedNul(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

Ipv4Address FromInAddr(in_addr address) {
    Ipv4Address result;
    std::memcpy(result.bytes.data(), &address.s_addr, result.bytes.size());
    return result;
}

}  // namespace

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
    std::vector<Ipv4Address> addresses;
    if (answer == nullptr || answer->h_addrtype != AF_INET || answer->h_length != sizeof(in_addr) ||
        answer->h_addr_list == nullptr) {
        return addresses;
    }
    // Copied at once: the next sockets call of this thread overwrites it.
    for (char** entry = answer->h_addr_list; *entry != nullptr; ++entry) {
        in_addr address{};
        std::memcpy(&address, *entry, sizeof address);
        addresses.push_back(FromInAddr(address));
    }
    return addresses;
}

std::string HostName(Ipv4Address address) {
    in_addr raw{};
    std::memcpy(&raw.s_addr, address.bytes.data(), address.bytes.size());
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
    return FromInAddr(address);
}

std::optional<std::string> LocalHostName() {
    char buffer[kHostNameBuffer] = {};
    if (gethostname(buffer, kHostNameBuffer) != 0 ||
        std::memchr(buffer, '\0', sizeof buffer) == nullptr) {
        return std::nullopt;
    }
    return Utf8OfAnsi(buffer);
}

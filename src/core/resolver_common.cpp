// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: what the resolvers over glibc and over Windows Sockets share.
#include "resolver_common.h"

#include <cstring>

Ipv4Address FromInAddr(std::uint32_t sAddr) {
    Ipv4Address result;
    static_assert(sizeof sAddr == sizeof result.bytes);
    std::memcpy(result.bytes.data(), &sAddr, sizeof sAddr);
    return result;
}

std::uint32_t ToInAddr(Ipv4Address address) {
    std::uint32_t sAddr = 0;
    std::memcpy(&sAddr, address.bytes.data(), sizeof sAddr);
    return sAddr;
}

bool HasEmbeddedNul(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

std::vector<Ipv4Address> AddressesOf(int family, int length, const char* const* list) {
    std::vector<Ipv4Address> addresses;
    Ipv4Address address;
    if (family != kInternetFamily || length != static_cast<int>(address.bytes.size()) ||
        list == nullptr) {
        return addresses;
    }
    // Copied at once: the answer belongs to the resolver.
    for (const char* const* entry = list; *entry != nullptr; ++entry) {
        std::memcpy(address.bytes.data(), *entry, address.bytes.size());
        addresses.push_back(address);
    }
    return addresses;
}

std::optional<std::string> NameIn(const HostNameBuffer& buffer) {
    if (std::memchr(buffer.data(), '\0', buffer.size()) == nullptr) {
        return std::nullopt;
    }
    return std::string(buffer.data());
}

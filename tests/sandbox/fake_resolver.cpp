// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a stand-in for the resolver layer, linked instead of resolver.cpp.
#include "fake_resolver.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cstring>

// Answers lookups from one shared object, Fake, which a test sets before it runs a handler:
// forward and local lookups return the same address list, and the names asked for are recorded
// there.
FakeResolver Fake;

std::vector<Ipv4Address> HostAddresses(const std::string& name) {
    Fake.asked.push_back(name);
    return Fake.addresses;
}

std::string HostName(Ipv4Address /*address*/) {
    return {};
}

Ipv4Address ParseAddress(const std::string& text) {
    const in_addr_t raw = inet_addr(text.c_str());
    Ipv4Address address;
    std::memcpy(address.bytes.data(), &raw, address.bytes.size());
    return address;
}

std::string AddressText(Ipv4Address address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, address.bytes.data(), text, sizeof text);
    return text;
}

std::optional<std::string> LocalHostName() {
    return Fake.localHostName;
}

std::vector<Ipv4Address> LocalAddresses() {
    return Fake.addresses;
}

std::vector<Ipv4Address> AddressesOf(const hostent& /*answer*/) {
    return {};
}

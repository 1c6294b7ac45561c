// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a stand-in for the resolver layer, linked instead of resolver.cpp.
#include "fake_resolver.h"

#include <arpa/inet.h>

#include <cstring>

FakeResolver Fake;

bool StartSockets() {
    if (!Fake.socketsStart) {
        return false;
    }
    ++Fake.started;
    return true;
}

void ReleaseSockets() {
    ++Fake.released;
}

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

std::optional<std::string> LocalHostName() {
    return Fake.localHostName;
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a stand-in for the resolver layer, for the answers the real
// resolver cannot be made to give.
#ifndef TERVALO_TESTS_FAKE_RESOLVER_H
#define TERVALO_TESTS_FAKE_RESOLVER_H

#include <optional>
#include <string>
#include <vector>

#include "resolver.h"

struct FakeResolver {
    // What HostAddresses gives for every name.
    std::vector<Ipv4Address> addresses;
    // What LocalHostName gives.
    std::optional<std::string> localHostName = "fake-box";
    // Whether the sockets layer starts; how often it started and was released.
    bool socketsStart = true;
    int started = 0;
    int released = 0;
    // The names HostAddresses was asked for.
    std::vector<std::string> asked;
};

extern FakeResolver Fake;

#endif

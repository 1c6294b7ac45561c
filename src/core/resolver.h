// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the few name functions the program needs. Each platform brings
// them over its own resolver; every answer is copied before the call
// returns, and nothing is shared or cached.
#ifndef TERVALO_RESOLVER_H
#define TERVALO_RESOLVER_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// An IPv4 address in network byte order, most significant byte first.
struct Ipv4Address {
    std::array<std::uint8_t, 4> bytes{};
    friend bool operator==(const Ipv4Address&, const Ipv4Address&) = default;
};

// The sockets layer, started for one operation and released at its end.
// False when it does not start; then no other name function is called. A
// resolver that needs no start-up always starts.
bool StartSockets();
void ReleaseSockets();

// All IPv4 addresses of a host, in the order the resolver gives them,
// duplicates included; empty when the name does not resolve. The empty name
// and the computer's own name give the computer's own addresses.
std::vector<Ipv4Address> HostAddresses(const std::string& name);

// The official name of an address; empty when it has none.
std::string HostName(Ipv4Address address);

// inet_addr's reading of address text: a text that is not an address gives
// 255.255.255.255.
Ipv4Address ParseAddress(const std::string& text);

// Dotted decimal text, as inet_ntoa gives it.
std::string AddressText(Ipv4Address address);

// The computer's host name; none when it cannot be read or needs more than
// 64 bytes with its terminating zero.
std::optional<std::string> LocalHostName();

#endif

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the few name functions the program needs, over the system resolver.
// Every answer is copied before the call returns; nothing is shared or cached.
#ifndef TERVALO_RESOLVER_H
#define TERVALO_RESOLVER_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct hostent;

// An IPv4 address in network byte order, most significant byte first.
struct Ipv4Address {
    std::array<std::uint8_t, 4> bytes{};
    friend bool operator==(const Ipv4Address&, const Ipv4Address&) = default;
};

// All IPv4 addresses of a host, in the order the resolver gives them,
// duplicates included; empty when the name does not resolve. The empty name
// and the computer's own name are answered from its network interfaces.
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

// Every IPv4 address of every interface that is up, in the system's order,
// loopback left out; 127.0.0.1 alone where there is no other.
std::vector<Ipv4Address> LocalAddresses();

// The addresses of one resolver answer.
std::vector<Ipv4Address> AddressesOf(const hostent& answer);

#endif

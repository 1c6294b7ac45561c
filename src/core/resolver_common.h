// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: what the resolvers over glibc and over Windows Sockets share,
// without the sockets headers: an answer's addresses, the raw form of an
// address, the names the resolver cannot be given, the own-name buffer.
#ifndef TERVALO_RESOLVER_COMMON_H
#define TERVALO_RESOLVER_COMMON_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "resolver.h"

// AF_INET, the same on every platform that has BSD sockets; each resolver
// checks its own headers agree.
inline constexpr int kInternetFamily = 2;

// An address from an in_addr's s_addr, which holds the bytes in network
// order in memory, and back.
Ipv4Address FromInAddr(std::uint32_t sAddr);
std::uint32_t ToInAddr(Ipv4Address address);

// A name or address text holding a NUL: the resolver reads a C string, so
// it would silently take the shorter text before the NUL.
bool HasEmbeddedNul(const std::string& text);

// Every address of an answer (a hostent's h_addrtype, h_length and
// h_addr_list), in its order, duplicates kept; none where the answer holds
// no IPv4 addresses.
std::vector<Ipv4Address> AddressesOf(int family, int length, const char* const* list);

// The buffer gethostname fills with the computer's own name: 64 bytes.
using HostNameBuffer = std::array<char, 64>;

// The name in a buffer gethostname filled; none where it holds no
// terminating zero, a name that needed more than the 64 bytes.
std::optional<std::string> NameIn(const HostNameBuffer& buffer);

#endif

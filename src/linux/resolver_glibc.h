// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: what the resolver over glibc adds to the shared interface.
#ifndef TERVALO_RESOLVER_GLIBC_H
#define TERVALO_RESOLVER_GLIBC_H

#include <cstddef>
#include <vector>

#include "resolver.h"

// The first buffer a lookup hands glibc, on the stack: most answers fit. A
// larger answer is asked for again with a buffer twice as large, and so on.
inline constexpr std::size_t kFirstAnswerBuffer = 1024;

// Every IPv4 address of every interface that is up, in the system's order,
// loopback left out; 127.0.0.1 alone where there is no other.
std::vector<Ipv4Address> LocalAddresses();

#endif

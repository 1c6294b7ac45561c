// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo fuzzer: address text of any bytes, embedded NULs included, read as
// inet_addr reads it.
#include <arpa/inet.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "resolver.h"

namespace {

Ipv4Address FromNetworkOrder(in_addr_t address) {
    Ipv4Address result;
    std::memcpy(result.bytes.data(), &address, result.bytes.size());
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Ipv4Address address = ParseAddress(text);

    // A text with a NUL in it is no address; any other reads as inet_aton
    // reads it, and as the broadcast address where that fails.
    in_addr expected{};
    expected.s_addr = INADDR_NONE;
    if (text.find('\0') == std::string::npos && inet_aton(text.c_str(), &expected) == 0) {
        expected.s_addr = INADDR_NONE;
    }
    if (!(address == FromNetworkOrder(expected.s_addr))) {
        std::abort();
    }
    // Whatever it read, its dotted text reads back as the same address.
    if (!(ParseAddress(AddressText(address)) == address)) {
        std::abort();
    }
    return 0;
}

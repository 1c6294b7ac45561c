// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo fuzzer: the dotted text of any address, against inet_ntop.
#include <arpa/inet.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "resolver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Ipv4Address address;
    std::memcpy(address.bytes.data(), data,
                size < address.bytes.size() ? size : address.bytes.size());

    const std::string text = AddressText(address);
    in_addr raw{};
    std::memcpy(&raw, address.bytes.data(), sizeof raw);
    char expected[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &raw, expected, sizeof expected) == nullptr || text != expected) {
        std::abort();
    }
    if (!(ParseAddress(text) == address)) {
        std::abort();
    }
    return 0;
}

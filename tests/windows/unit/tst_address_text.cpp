// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the shared dotted text of an address, against Windows Sockets'
// own inet_ntoa, whose text it stands in for.
#include <gtest/gtest.h>
#include <winsock2.h>

#include <cstdint>
#include <string>

#include "resolver.h"

namespace {

Ipv4Address Address(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return Ipv4Address{{a, b, c, d}};
}

std::string SocketsText(const Ipv4Address& address) {
    in_addr raw{};
    raw.S_un.S_un_b = {address.bytes[0], address.bytes[1], address.bytes[2], address.bytes[3]};
    return inet_ntoa(raw);
}

TEST(AddressText, IsInetNtoasText) {
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    const Ipv4Address cases[] = {
        Address(127, 0, 0, 1),    Address(0, 0, 0, 0),      Address(255, 255, 255, 255),
        Address(10, 0, 20, 5),    Address(100, 99, 9, 10),  Address(198, 51, 100, 21),
        Address(1, 10, 100, 200), Address(203, 0, 113, 31), Address(192, 0, 2, 255),
    };
    for (const Ipv4Address& address : cases) {
        EXPECT_EQ(AddressText(address), SocketsText(address));
    }
    // Every value of one byte in each place.
    for (unsigned value = 0; value < 256; ++value) {
        const auto b = static_cast<std::uint8_t>(value);
        for (const Ipv4Address& address :
             {Address(b, 1, 2, 3), Address(1, b, 2, 3), Address(1, 2, b, 3), Address(1, 2, 3, b)}) {
            ASSERT_EQ(AddressText(address), SocketsText(address)) << value;
        }
    }
    WSACleanup();
}

}  // namespace

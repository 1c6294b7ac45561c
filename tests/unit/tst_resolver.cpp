// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the resolver layer's pure parts: address text and answer copying.
#include <gtest/gtest.h>
#include <netdb.h>
#include <sys/socket.h>

#include <string>
#include <vector>

#include "resolver_glibc.h"

namespace {

Ipv4Address Address(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return Ipv4Address{{a, b, c, d}};
}

const Ipv4Address kNone = Address(255, 255, 255, 255);

TEST(ParseAddress, ReadsTextAsInetAddrDoes) {
    using namespace std::string_literals;
    struct {
        std::string text;
        Ipv4Address address;
    } const cases[] = {
        {"127.0.0.1", Address(127, 0, 0, 1)},
        {"192.0.2.1", Address(192, 0, 2, 1)},
        // inet_addr's shorter and other-base forms.
        {"127.1", Address(127, 0, 0, 1)},
        {"0x7f.0.0.1", Address(127, 0, 0, 1)},
        {"0177.0.0.1", Address(127, 0, 0, 1)},
        {"3325256705", Address(198, 51, 100, 1)},
        {"0.0.0.0", Address(0, 0, 0, 0)},
        // Not an address: all bits set, the same as the broadcast address.
        {"255.255.255.255", kNone},
        {"abc", kNone},
        {"1.2.3.256", kNone},
        {"1.2.3.4.5", kNone},
        {"", kNone},
        {" 1.2.3.4", kNone},
        // inet_addr stops at white space after the number.
        {"1.2.3.4 ", Address(1, 2, 3, 4)},
        // Not the shorter text before the NUL.
        {"1.2.3.4\0"s, kNone},
        {"1.2.3.4\0junk"s, kNone},
        {std::string(65536, '1'), kNone},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseAddress(c.text), c.address) << '"' << c.text.substr(0, 40) << '"';
    }
}

TEST(AddressText, DottedDecimalWithoutLeadingZeros) {
    EXPECT_EQ(AddressText(Address(127, 0, 0, 1)), "127.0.0.1");
    EXPECT_EQ(AddressText(Address(0, 0, 0, 0)), "0.0.0.0");
    EXPECT_EQ(AddressText(Address(255, 255, 255, 255)), "255.255.255.255");
    EXPECT_EQ(AddressText(Address(10, 0, 20, 5)), "10.0.20.5");
    EXPECT_EQ(AddressText(ParseAddress("0x7f.1")), "127.0.0.1");
}

// A hand-built resolver answer over our own storage.
struct Answer {
    std::vector<std::array<char, 4>> addresses;
    std::vector<char*> list;
    hostent entry{};

    Answer(std::vector<std::array<char, 4>> given, int family = AF_INET, int length = 4)
        : addresses(std::move(given)) {
        for (auto& address : addresses) {
            list.push_back(address.data());
        }
        list.push_back(nullptr);
        entry.h_name = const_cast<char*>("answer.test");
        entry.h_addrtype = family;
        entry.h_length = length;
        entry.h_addr_list = list.data();
    }
};

std::array<char, 4> Raw(int a, int b, int c, int d) {
    return {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), static_cast<char>(d)};
}

TEST(AddressesOf, EveryAddressInOrderDuplicatesKept) {
    const Answer answer(
        {Raw(203, 0, 113, 5), Raw(192, 0, 2, 20), Raw(203, 0, 113, 5), Raw(198, 51, 100, 255)});
    const std::vector<Ipv4Address> expected = {Address(203, 0, 113, 5), Address(192, 0, 2, 20),
                                               Address(203, 0, 113, 5), Address(198, 51, 100, 255)};
    EXPECT_EQ(AddressesOf(answer.entry), expected);
}

TEST(AddressesOf, NothingFromAnAnswerWithoutIpv4Addresses) {
    EXPECT_TRUE(AddressesOf(Answer({}).entry).empty());

    hostent noList{};
    noList.h_addrtype = AF_INET;
    noList.h_length = 4;
    EXPECT_TRUE(AddressesOf(noList).empty());

    // Sixteen-byte entries must not be read as four-byte ones.
    std::array<char, 16> v6{};
    char* v6List[] = {v6.data(), nullptr};
    hostent ipv6{};
    ipv6.h_addrtype = AF_INET6;
    ipv6.h_length = 16;
    ipv6.h_addr_list = v6List;
    EXPECT_TRUE(AddressesOf(ipv6).empty());

    EXPECT_TRUE(AddressesOf(Answer({Raw(192, 0, 2, 1)}, AF_INET6).entry).empty());
    EXPECT_TRUE(AddressesOf(Answer({Raw(192, 0, 2, 1)}, AF_INET, 16).entry).empty());
}

TEST(HostAddresses, EmbeddedNulIsNotTheShorterName) {
    using namespace std::string_literals;
    // "localhost" alone resolves everywhere, from the hosts file.
    EXPECT_TRUE(HostAddresses("localhost\0"s).empty());
    EXPECT_TRUE(HostAddresses("localhost\0.invalid"s).empty());
    EXPECT_TRUE(HostAddresses("\0"s).empty());
}

}  // namespace

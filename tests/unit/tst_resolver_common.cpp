// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: what both resolvers share, on Linux and under Wine: an answer's
// addresses, the raw form of an address, names with a NUL, the own-name
// buffer. No sockets header: the answers are built by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "resolver_common.h"

namespace {

using namespace std::string_literals;

Ipv4Address Address(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return Ipv4Address{{a, b, c, d}};
}

// AF_INET6 on Linux; any family but AF_INET is to give nothing.
constexpr int kOtherFamily = 10;

// A hand-built h_addr_list: each entry sixteen bytes, an address and then
// zeros, as large as an IPv6 answer's.
struct Answer {
    std::vector<std::array<char, 16>> entries;
    std::vector<char*> list;

    explicit Answer(const std::vector<Ipv4Address>& addresses) {
        for (const Ipv4Address& address : addresses) {
            std::array<char, 16> entry{};
            std::memcpy(entry.data(), address.bytes.data(), address.bytes.size());
            entries.push_back(entry);
        }
        for (auto& entry : entries) {
            list.push_back(entry.data());
        }
        list.push_back(nullptr);
    }
};

TEST(AddressesOf, EveryAddressInOrderDuplicatesKept) {
    const std::vector<Ipv4Address> addresses = {
        Address(203, 0, 113, 5),    Address(192, 0, 2, 20), Address(203, 0, 113, 5),
        Address(198, 51, 100, 255), Address(0, 0, 0, 0),    Address(255, 255, 255, 255)};
    const Answer answer(addresses);
    EXPECT_EQ(AddressesOf(kInternetFamily, 4, answer.list.data()), addresses);
}

TEST(AddressesOf, NothingFromAnAnswerWithoutIpv4Addresses) {
    const Answer one({Address(192, 0, 2, 1)});
    const Answer none({});
    struct {
        const char* name;
        int family;
        int length;
        const char* const* list;
    } const cases[] = {
        {"empty list", kInternetFamily, 4, none.list.data()},
        {"no list", kInternetFamily, 4, nullptr},
        // Sixteen-byte entries must not be read as four-byte ones.
        {"IPv6 answer", kOtherFamily, 16, one.list.data()},
        {"other family, four bytes", kOtherFamily, 4, one.list.data()},
        {"IPv4 family, sixteen bytes", kInternetFamily, 16, one.list.data()},
        {"no length", kInternetFamily, 0, one.list.data()},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(AddressesOf(c.family, c.length, c.list).empty()) << c.name;
    }
}

TEST(InAddr, HoldsTheBytesInNetworkOrderInMemory) {
    for (const Ipv4Address& address :
         {Address(127, 0, 0, 1), Address(192, 0, 2, 1), Address(1, 2, 3, 4),
          Address(255, 255, 255, 255), Address(0, 0, 0, 0), Address(203, 0, 113, 200)}) {
        std::uint32_t sAddr = 0;
        std::memcpy(&sAddr, address.bytes.data(), sizeof sAddr);
        EXPECT_EQ(ToInAddr(address), sAddr) << AddressText(address);
        EXPECT_EQ(FromInAddr(sAddr), address) << AddressText(address);
    }
}

TEST(HasEmbeddedNul, AnyNulInTheText) {
    struct {
        std::string text;
        bool nul;
    } const cases[] = {
        {"", false},
        {"localhost", false},
        {"\0"s, true},
        {"localhost\0"s, true},
        {"\0localhost"s, true},
        {"local\0host"s, true},
        {"1.2.3.4\0junk"s, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasEmbeddedNul(c.text), c.nul) << c.text.size();
    }
}

HostNameBuffer Filled(const std::string& bytes) {
    HostNameBuffer buffer;
    buffer.fill('x');
    std::memcpy(buffer.data(), bytes.data(), bytes.size());
    return buffer;
}

TEST(NameIn, TheNameWhereItEndsWithinTheBuffer) {
    const std::string longest(63, 'a');
    struct {
        const char* name;
        std::string bytes;  // the rest of the 64 bytes is 'x'
        std::optional<std::string> expected;
    } const cases[] = {
        {"short", "box\0"s, "box"},
        {"empty", "\0"s, ""},
        {"63 bytes and its zero", longest + '\0', longest},
        {"64 bytes, no zero", std::string(64, 'a'), std::nullopt},
        {"no zero at all", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameIn(Filled(c.bytes)), c.expected) << c.name;
    }
}

}  // namespace

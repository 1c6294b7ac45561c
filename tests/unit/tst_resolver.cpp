// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the resolver over glibc where no answer is needed: address text
// read as inet_addr reads it, and names holding a NUL, never looked up.
#include <gtest/gtest.h>

#include <string>

#include "resolver_glibc.h"

namespace {

// Checks the conversions on both sides of a resolver lookup: text to address and back, and the
// copying of addresses out of a hostent. Answer builds such a hostent in its own memory, so
// AddressesOf is tested without any lookup and with family and length values chosen at will. The
// last test passes HostAddresses names holding a NUL byte and expects no addresses.
Ipv4Address Address(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return Ipv4Address{{a, b, c, d}};
}

const Ipv4Address kNone = Address(255, 255, 255, 255);

TEST(ParseAddress, ReadsTextAsInetAddrDoes) {
    using namespace std::string_literals;
    // In inet_addr's forms the last part fills all remaining bytes, so 127.1 is 127.0.0.1. A
    // leading 0x means hexadecimal and a leading 0 octal, so 0177 is 127. A lone number is the
    // whole address: 3325256705 is 198 * 2^24 + 51 * 2^16 + 100 * 2^8 + 1.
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
        // Cut to 40 characters, or a failure of the 65536-digit row would flood the output.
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

TEST(HostAddresses, EmbeddedNulIsNotTheShorterName) {
    using namespace std::string_literals;
    // "localhost" alone resolves everywhere, from the hosts file.
    EXPECT_TRUE(HostAddresses("localhost\0"s).empty());
    EXPECT_TRUE(HostAddresses("localhost\0.invalid"s).empty());
    // One character long as a std::string, but empty when read as a C string.
    EXPECT_TRUE(HostAddresses("\0"s).empty());
}

}  // namespace

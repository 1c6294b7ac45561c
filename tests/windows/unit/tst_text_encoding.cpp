// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: texts between UTF-8, UTF-16 and the ANSI code page, by Windows'
// own conversions; run once with code page 1251 and once with 1252.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "text_encoding.h"

namespace {

TEST(TextEncoding, Utf8AndUtf16BothWays) {
    struct Case {
        const char* utf8;
        std::wstring wide;
    };
    const Case cases[] = {
        {"", L""},
        {"localhost", L"localhost"},
        {"Время cекунд:", L"\u0412\u0440\u0435\u043c\u044f c\u0435\u043a\u0443\u043d\u0434:"},
        {"caf\xc3\xa9 \xe2\x82\xac", L"caf\u00e9 \u20ac"},
        // Outside the basic plane: a surrogate pair.
        {"\xf0\x9f\x98\x80", L"\U0001F600"},
        {"line\r\nnext", L"line\r\nnext"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WideOf(c.utf8), c.wide) << c.utf8;
        EXPECT_EQ(Utf8Of(c.wide), c.utf8) << c.utf8;
    }
}

// The names Windows Sockets gets, in the ANSI code page of the run.
struct AnsiCase {
    const char* utf8;
    std::optional<std::string> in1251;
    std::optional<std::string> in1252;
};

TEST(TextEncoding, AnsiOfNamesTheCodePageHolds) {
    const UINT codePage = GetACP();
    ASSERT_TRUE(codePage == 1251 || codePage == 1252) << codePage;
    const AnsiCase cases[] = {
        {"", "", ""},
        {"localhost", "localhost", "localhost"},
        // A literal question mark is the name's own, not a replacement.
        {"what?", "what?", "what?"},
        {"сервер", "\xf1\xe5\xf0\xe2\xe5\xf0", std::nullopt},
        {"caf\xc3\xa9", std::nullopt, "caf\xe9"},
        // No best fit: ä is not a, € has a byte in both.
        {"b\xc3\xa4r", std::nullopt, "b\xe4r"},
        {"\xc4\x8d", std::nullopt, std::nullopt},
        {"\xe2\x82\xac", "\x88", "\x80"},
        {"\xf0\x9f\x98\x80", std::nullopt, std::nullopt},
    };
    for (const AnsiCase& c : cases) {
        EXPECT_EQ(AnsiOf(c.utf8), codePage == 1251 ? c.in1251 : c.in1252) << c.utf8;
    }
}

TEST(TextEncoding, Utf8OfAnsiByTheCodePage) {
    const UINT codePage = GetACP();
    struct Case {
        std::string ansi;
        const char* in1251;
        const char* in1252;
    };
    const Case cases[] = {
        {"", "", ""},
        {"host-1.example", "host-1.example", "host-1.example"},
        {"\xc2\xf0\xe5\xec\xff", "Время", "\xc3\x82\xc3\xb0\xc3\xa5\xc3\xac\xc3\xbf"},
        {"\x80", "\xd0\x82", "\xe2\x82\xac"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8OfAnsi(c.ansi), codePage == 1251 ? c.in1251 : c.in1252) << c.in1251;
        // Back again where the code page holds every character.
        EXPECT_EQ(AnsiOf(Utf8OfAnsi(c.ansi)), c.ansi) << c.in1251;
    }
}

}  // namespace

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the help text, byte for byte in Windows-1251, against the one
// fixture of it that the Windows tests read too.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>
#include <vector>

#include "help_text.h"
#include "help_text_fixture.h"

namespace {

// glibc's iconv; empty when a character has no Windows-1251 byte.
std::string ToWindows1251(const std::string& utf8) {
    // The target encoding comes first, the source second.
    iconv_t cd = iconv_open("WINDOWS-1251", "UTF-8");
    // iconv_open reports failure as -1 cast to the handle type, not as a null pointer.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv_open: " << errno;
        return {};
    }
    std::string in = utf8;
    // The input's size is always enough: a character takes at least one byte in UTF-8 and exactly
    // one in Windows-1251.
    std::string out(in.size(), '\0');
    // iconv advances these pointers and lowers the counts as it goes, so they are kept apart from
    // the strings.
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1) || inLeft != 0) {
        return {};
    }
    // outLeft is the unused room; a Cyrillic letter shrinks from two bytes to one, so some is left
    // over.
    out.resize(out.size() - outLeft);
    return out;
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The search resumes behind the two bytes of each CR LF, so a text ending in one leaves start
    // at its size.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

TEST(HelpText, IsTheFixtureByteForByte) {
    const std::string text = ToWindows1251(HelpText());
    EXPECT_EQ(text, kHelpTextFixture);
}

// The fixture, in turn, is the text as given: its size, its lines' lengths
// and a few landmarks.
TEST(HelpText, FixtureIsTheGivenText) {
    const std::string text(kHelpTextFixture);
    ASSERT_EQ(text.size(), 696u);
    const std::vector<std::string> lines = LinesOf(text);
    const std::size_t bytes[] = {42, 41, 41, 42, 44, 37, 45, 38, 39,
                                 18, 40, 23, 42, 33, 41, 28, 32, 34};
    ASSERT_EQ(lines.size(), std::size(bytes));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), bytes[i]) << "line " << i + 1;
        EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << "line " << i + 1;
    }
    EXPECT_EQ(lines[14].substr(6, 9), " \"My IP\".");
    EXPECT_EQ(lines[2].substr(7, 2), "  ");
    EXPECT_EQ(lines[12].substr(29, 4), "  IP");
    EXPECT_EQ(lines[15].substr(25), " . ");
    EXPECT_EQ(lines[3].substr(32), "localhost,");
    EXPECT_EQ(lines[10].substr(10, 5), "adres");
    // The first word in Windows-1251: П е р е в о д.
    EXPECT_EQ(lines[0].substr(0, 7), "\xCF\xE5\xF0\xE5\xE2\xEE\xE4");
}

TEST(HelpText, TrailingSpacesKept) {
    // Works on the UTF-8 text unconverted: CR, LF and space bytes never occur inside a multibyte
    // character.
    const std::vector<std::string> lines = LinesOf(HelpText());
    ASSERT_EQ(lines.size(), 18u);
    // Line numbers count from one; this list and the next together cover all 18 lines.
    for (const std::size_t line : {2u, 8u, 9u, 13u, 15u, 16u}) {
        EXPECT_EQ(lines[line - 1].back(), ' ') << "line " << line;
    }
    for (const std::size_t line : {1u, 3u, 4u, 5u, 6u, 7u, 10u, 11u, 12u, 14u, 17u, 18u}) {
        EXPECT_NE(lines[line - 1].back(), ' ') << "line " << line;
    }
}

}  // namespace

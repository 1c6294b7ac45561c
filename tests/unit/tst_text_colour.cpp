// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the one text colour rule both platforms paint with.
#include <gtest/gtest.h>

#include <ostream>

#include "text_colour.h"

// How GoogleTest shows a colour that differs.
static void PrintTo(Rgb c, std::ostream* out) {
    *out << "rgb(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ")";
}

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

struct Case {
    const char* name;
    Rgb background;
    Rgb schemeText;
    Rgb expected;
};

TEST(TextColour, NearBlackThenSchemesThenWhiteOrNearBlack) {
    const Case cases[] = {
        // Light schemes: the near-black, whatever the scheme's text.
        {"white window, black text", kWhite, kBlack, kNearBlack},
        {"classic button face", {212, 208, 200}, kBlack, kNearBlack},
        {"#757575, 4.51 for the near-black", {0x75, 0x75, 0x75}, kWhite, kNearBlack},
        // Dark and high-contrast schemes: their own text where it reads.
        {"dark grey, light text", {0x20, 0x20, 0x20}, {0xe0, 0xe0, 0xe0}, {0xe0, 0xe0, 0xe0}},
        {"high contrast black, yellow text", kBlack, {255, 255, 0}, {255, 255, 0}},
        {"dark grey, white text", {0x59, 0x59, 0x59}, kWhite, kWhite},
        // Neither reads: white or the near-black, whichever stands out more.
        {"text the background's own colour", {0x59, 0x59, 0x59}, {0x59, 0x59, 0x59}, kWhite},
        {"#747474: near-black 4.45, white 4.67", {0x74, 0x74, 0x74}, {0x74, 0x74, 0x74}, kWhite},
        {"black on black", kBlack, kBlack, kWhite},
        {"a dark blue text on dark blue", {0, 0, 128}, {0, 0, 100}, kWhite},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextColourOn(c.background, c.schemeText), c.expected) << c.name;
    }
}

TEST(TextColour, ReadableOnKeepsAColourThatReads) {
    // Selected text: the scheme's own where it reads, else the better of the two.
    EXPECT_EQ(ReadableOn(kBlack, {255, 255, 0}), (Rgb{255, 255, 0}));
    // White on Windows 10's selection blue is 4.499: the near-black, 4.62.
    EXPECT_EQ(ReadableOn({0, 0x78, 0xd7}, kWhite), kNearBlack);
    EXPECT_EQ(ReadableOn({0x80, 0x80, 0x80}, kWhite), kNearBlack);
    EXPECT_EQ(ReadableOn({0x30, 0x30, 0x30}, {0x40, 0x40, 0x40}), kWhite);
}

}  // namespace

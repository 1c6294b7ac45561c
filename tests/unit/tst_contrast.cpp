// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the contrast ratio behind the text colour rule.
#include <gtest/gtest.h>

#include "contrast.h"

namespace {

// Two tables check the colour code: one compares ContrastRatio with known values, taking black and
// white in both argument orders, and the other checks the yes-or-no answer of ReadsOn. kFixed is
// the text colour in every ReadsOn row, so only the background varies there.
constexpr Rgb kFixed{8, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

struct RatioCase {
    const char* name;
    Rgb a;
    Rgb b;
    double ratio;
};

TEST(Contrast, RatioOfKnownPairs) {
    const RatioCase cases[] = {
        {"black on white", kBlack, kWhite, 21.0},
        {"white on black", kWhite, kBlack, 21.0},
        {"same colour", {66, 66, 69}, {66, 66, 69}, 1.0},
        {"near-black on white", kFixed, kWhite, 20.785},
        {"near-black on classic button face", kFixed, {212, 208, 200}, 13.516},
        {"white on mid grey", kWhite, {0x76, 0x76, 0x76}, 4.54},
    };
    for (const RatioCase& c : cases) {
        // The tolerance covers the rounding of the listed ratios: 4.54 accepts 4.535 to 4.545.
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005) << c.name;
    }
}

struct ReadsCase {
    const char* name;
    Rgb background;
    bool reads;
};

TEST(Contrast, NearBlackReadsOnLightBackgroundsOnly) {
    // Two neighbouring greys bracket the limit: 4.51 still reads, 4.45 no longer does.
    const ReadsCase cases[] = {
        {"white", kWhite, true},
        {"#757575, 4.51", {0x75, 0x75, 0x75}, true},
        {"#747474, 4.45", {0x74, 0x74, 0x74}, false},
        {"high contrast black", kBlack, false},
        {"a dark blue window", {0, 0, 128}, false},
    };
    for (const ReadsCase& c : cases) {
        EXPECT_EQ(ReadsOn(kFixed, c.background), c.reads) << c.name;
    }
}

}  // namespace

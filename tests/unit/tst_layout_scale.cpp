// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the layout scale from a font's measures, and scaled coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

#include "layout_scale.h"

namespace {

struct ScaleCase {
    const char* name;
    int lettersWidth;
    int lineSpacing;
    double scale;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.lettersWidth << " px of letters, lines " << c.lineSpacing << " px apart";
}

// The larger of the two ratios to the reference font, never below one.
class Scale : public testing::TestWithParam<ScaleCase> {};

TEST_P(Scale, LargerRatioOrOne) {
    const ScaleCase& c = GetParam();
    EXPECT_DOUBLE_EQ(LayoutScale(c.lettersWidth, c.lineSpacing), c.scale);
}

// Measures of fonts at 96 dpi: the letters' width and the line spacing.
INSTANTIATE_TEST_SUITE_P(Font, Scale,
                         testing::Values(ScaleCase{"DejaVu_Sans_9_reference", 934, 14, 1.0},
                                         ScaleCase{"smaller", 800, 12, 1.0},
                                         // Narrower but taller.
                                         ScaleCase{"Noto_Sans_9", 875, 17, 17.0 / 14},
                                         ScaleCase{"wider_as_tall", 1012, 14, 1012.0 / 934},
                                         // Wider and taller: wider by more.
                                         ScaleCase{"DejaVu_Sans_10", 1012, 15, 1012.0 / 934},
                                         // Taller by more than wider.
                                         ScaleCase{"DejaVu_Sans_11", 1167, 18, 18.0 / 14},
                                         ScaleCase{"nothing_measured", 0, 0, 1.0}),
                         [](const testing::TestParamInfo<ScaleCase>& row) {
                             return std::string(row.param.name);
                         });

// The Windows build's reference, the classic system font of code page 1251,
// and the fonts Wine gives a control without a font of its own where its
// own fonts are missing (measured under Wine 8 at 96 dpi).
TEST(Scale, AgainstTheWindowsSystemFont) {
    const struct {
        const char* name;
        FontMeasure font;
        double scale;
    } cases[] = {
        {"System, code page 1251", {1021, 16}, 1.0},
        {"Tahoma 8 pt, the message font", {783, 13}, 1.0},
        {"DejaVu Sans 16 px", {1118, 16}, 1118.0 / 1021},
        {"Noto Sans 17 px", {944, 17}, 17.0 / 16},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LayoutScale(c.font, kSystemFont1251), c.scale) << c.name;
    }
    // The help box's, against Tahoma 8 pt: at 120 and 144 dpi.
    EXPECT_DOUBLE_EQ(LayoutScale({982, 17}, kMessageFont96), 17.0 / 13);
    EXPECT_DOUBLE_EQ(LayoutScale({1188, 21}, kMessageFont96), 21.0 / 13);
}

struct ScaledCase {
    int pixels;
    double scale;
    int scaled;
};

void PrintTo(const ScaledCase& c, std::ostream* out) {
    *out << c.pixels << " px at " << c.scale;
}

class ScaledTest : public testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledTest, RoundsToNearest) {
    EXPECT_EQ(Scaled(GetParam().pixels, GetParam().scale), GetParam().scaled);
}

INSTANTIATE_TEST_SUITE_P(Pixels, ScaledTest,
                         testing::Values(ScaledCase{325, 1.0, 325}, ScaledCase{0, 1.5, 0},
                                         ScaledCase{325, 17.0 / 14, 395},  // 394.64
                                         ScaledCase{8, 17.0 / 14, 10},     // 9.71
                                         ScaledCase{7, 1.5, 11},           // 10.5 rounds up
                                         ScaledCase{22, 1.25, 28}),        // 27.5
                         // One ctest entry each: the scale in thousandths tells the two 325s apart.
                         [](const testing::TestParamInfo<ScaledCase>& row) {
                             return std::to_string(row.param.pixels) + "_px_at_" +
                                    std::to_string(std::lround(row.param.scale * 1000));
                         });

// The letters measured: 52 Latin and 64 Cyrillic, two bytes each in UTF-8.
TEST(MeasuredLetters, LatinAndCyrillic) {
    EXPECT_EQ(std::strlen(kMeasuredLetters), 52u + 64u * 2u);
}

}  // namespace

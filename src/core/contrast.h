// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: whether a text colour reads on a background, by WCAG 2.
#ifndef TERVALO_CONTRAST_H
#define TERVALO_CONTRAST_H

#include <cstdint>

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

// The least ratio WCAG asks of normal-sized text.
inline constexpr double kReadableContrast = 4.5;

// The contrast ratio of two colours, 1 to 21.
double ContrastRatio(Rgb a, Rgb b);

// True where `text` on `background` reaches kReadableContrast.
bool ReadsOn(Rgb text, Rgb background);

#endif

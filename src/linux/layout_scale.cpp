// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: how the windows' fixed pixel layout grows with a larger font.
#include "layout_scale.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kReferenceLettersWidth = 934.0;
constexpr double kReferenceLineSpacing = 14.0;

}  // namespace

const char* const kMeasuredLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";

double LayoutScale(int lettersWidth, int lineSpacing) {
    return std::max(
        {1.0, lettersWidth / kReferenceLettersWidth, lineSpacing / kReferenceLineSpacing});
}

int Scaled(int pixels, double scale) {
    return static_cast<int>(std::lround(pixels * scale));
}

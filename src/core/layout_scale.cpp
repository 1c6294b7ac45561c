// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: how the windows' fixed pixel layout grows with a larger font.
#include "layout_scale.h"

#include <algorithm>
#include <cmath>

const char* const kMeasuredLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";

double LayoutScale(FontMeasure font, FontMeasure reference) {
    return std::max({1.0, double(font.lettersWidth) / reference.lettersWidth,
                     double(font.lineSpacing) / reference.lineSpacing});
}

double LayoutScale(int lettersWidth, int lineSpacing) {
    return LayoutScale(FontMeasure{lettersWidth, lineSpacing}, kDejaVuSans9);
}

int Scaled(int pixels, double scale) {
    return static_cast<int>(std::lround(pixels * scale));
}

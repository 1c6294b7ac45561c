// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the text colour of labels, fields and lists.
#include "text_colour.h"

#include "contrast.h"

namespace {

constexpr COLORREF kTextColour = RGB(8, 0, 0);

Rgb RgbOf(COLORREF colour) {
    return Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// The scheme's text colour meant for each background colour.
int TextColourIndexFor(int backgroundColour) {
    switch (backgroundColour) {
        case COLOR_BTNFACE:
            return COLOR_BTNTEXT;
        case COLOR_HIGHLIGHT:
            return COLOR_HIGHLIGHTTEXT;
        default:
            return COLOR_WINDOWTEXT;
    }
}

}  // namespace

COLORREF TextColourOn(int backgroundColour) {
    // Asked at every paint, so a scheme changed while the program runs counts.
    if (ReadsOn(RgbOf(kTextColour), RgbOf(GetSysColor(backgroundColour)))) {
        return kTextColour;
    }
    return GetSysColor(TextColourIndexFor(backgroundColour));
}

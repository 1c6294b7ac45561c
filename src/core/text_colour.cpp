// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the colour of every text the windows draw.
#include "text_colour.h"

namespace {

constexpr Rgb kWhite{255, 255, 255};

}  // namespace

Rgb ReadableOn(Rgb background, Rgb colour) {
    if (ReadsOn(colour, background)) {
        return colour;
    }
    return ContrastRatio(kWhite, background) > ContrastRatio(kNearBlack, background) ? kWhite
                                                                                     : kNearBlack;
}

Rgb TextColourOn(Rgb background, Rgb schemeText) {
    return ReadsOn(kNearBlack, background) ? kNearBlack : ReadableOn(background, schemeText);
}

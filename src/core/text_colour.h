// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the colour of every text the windows draw, on both platforms.
#ifndef TERVALO_TEXT_COLOUR_H
#define TERVALO_TEXT_COLOUR_H

#include "contrast.h"

// The text colour wherever it reads.
inline constexpr Rgb kNearBlack{8, 0, 0};

// `colour` where it reads on `background`; otherwise white or the
// near-black, whichever stands out more.
Rgb ReadableOn(Rgb background, Rgb colour);

// The text colour for a control painted on `background`: the near-black
// wherever it reads (as on every light scheme), otherwise `schemeText`, the
// scheme's own text colour for that background, as on a dark or
// high-contrast one; where neither reads (a scheme whose text is its
// background), white or the near-black, whichever stands out more.
Rgb TextColourOn(Rgb background, Rgb schemeText);

#endif

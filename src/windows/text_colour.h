// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the text colour of labels, fields and lists.
#ifndef TERVALO_TEXT_COLOUR_H
#define TERVALO_TEXT_COLOUR_H

#include <windows.h>

// The fixed near-black rgb(8, 0, 0) where it reads on the background (a
// system colour index), as on every light scheme; otherwise the scheme's own
// text colour for that background, as on a high-contrast one.
COLORREF TextColourOn(int backgroundColour);

#endif

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: fonts that have the glyphs of the texts shown. A control keeps
// the default font wherever that font can draw its text; where it cannot
// (the system font of a Western code page has no Cyrillic), the control
// gets the system's message font with the character set the text needs.
#ifndef TERVALO_FONTS_H
#define TERVALO_FONTS_H

#include <windows.h>

#include <string>

#include "layout_scale.h"

// The message font with the character set `text` needs; one for the whole
// run for each character set.
HFONT MessageFontFor(const std::wstring& text);

// The font a control without a font of its own would need for `text`: null
// where the default font draws it, else the message font.
HFONT FontNeededFor(const std::wstring& text);

// The size `text` takes on one line in `font` (null: the default font).
SIZE TextExtent(HFONT font, const std::wstring& text);

// A font as the layout scale measures it.
FontMeasure MeasureFont(HFONT font);

// The font the main window's texts draw with (the default font, or the
// message font where the default one has no Cyrillic), as the layout scale
// measures it.
FontMeasure MeasureTextFont();

#endif

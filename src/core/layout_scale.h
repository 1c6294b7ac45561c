// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: how the windows' fixed pixel layout grows with a larger font.
#ifndef TERVALO_LAYOUT_SCALE_H
#define TERVALO_LAYOUT_SCALE_H

// The letters whose mean advance stands for a font's character width: the
// 52 Latin and the 64 Cyrillic letters, the scripts of every text shown.
// UTF-8.
extern const char* const kMeasuredLetters;

// A font as the layout scale sees it: the letters above, their width
// together, and the distance of two lines, in pixels.
struct FontMeasure {
    int lettersWidth;
    int lineSpacing;
};

// Every position and size is given in pixels of a platform's reference
// font. With the font in use the layout scale is the larger of the two
// ratios (letters' width, line spacing, each over the reference font's),
// never below 1, and every coordinate is multiplied by it and rounded to the
// nearest pixel, as dialog units grow with the dialog font: the reference
// font and any smaller font keep the pixels exactly; a larger one grows the
// whole layout in proportion. Screen positions of windows are not
// coordinates of the layout.
double LayoutScale(FontMeasure font, FontMeasure reference);

// The Linux build's reference: DejaVu Sans 9 pt at 96 dpi.
inline constexpr FontMeasure kDejaVuSans9{934, 14};
// The Windows build's: the classic system font of code page 1251 at 96 dpi,
// with which every text of the windows fits its place.
inline constexpr FontMeasure kSystemFont1251{1021, 16};

// And of its help box: Tahoma 8 pt at 96 dpi, the Windows message font.
inline constexpr FontMeasure kMessageFont96{783, 13};

// The Linux build's scale, against DejaVu Sans 9 pt.
double LayoutScale(int lettersWidth, int lineSpacing);

// A coordinate of the layout in pixels of the font in use.
int Scaled(int pixels, double scale);

#endif

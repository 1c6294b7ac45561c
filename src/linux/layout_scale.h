// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: how the windows' fixed pixel layout grows with a larger font.
#ifndef TERVALO_LAYOUT_SCALE_H
#define TERVALO_LAYOUT_SCALE_H

// The letters whose mean advance stands for a font's character width: the
// 52 Latin and the 64 Cyrillic letters, the scripts of every text shown.
// UTF-8.
extern const char* const kMeasuredLetters;

// Every position and size of both windows is given in pixels of the
// reference font, DejaVu Sans 9 pt at 96 dpi, in which the letters above
// measure 934 pixels together and a line is 14 pixels apart. With the font
// in use the layout scale is the larger of the two ratios (letters' width
// over 934, line spacing over 14), never below 1, and every coordinate is
// multiplied by it and rounded to the nearest pixel, as dialog units grow
// with the dialog font: the reference font and any smaller font keep the
// pixels exactly; a larger one grows the whole layout in proportion.
// Screen positions of windows are not coordinates of the layout.
double LayoutScale(int lettersWidth, int lineSpacing);

// A coordinate of the layout in pixels of the font in use.
int Scaled(int pixels, double scale);

#endif

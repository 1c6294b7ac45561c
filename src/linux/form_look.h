// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: how a form looks: colours that read on light and dark palettes,
// and a layout that grows with the font.
#ifndef TERVALO_FORM_LOOK_H
#define TERVALO_FORM_LOOK_H

class QColor;
class QWidget;

// The text colour of labels and fields where it reads.
extern const QColor kTextColour;

// The contrast ratio of two colours as WCAG 2 defines it, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// The text colour for a control painted on `background`: the fixed
// near-black wherever it reads (a contrast ratio of 4.5 or more, as on
// every light palette), otherwise `paletteText`, the palette's own colour
// for that role, as on a dark one.
QColor TextColourOn(const QColor& background, const QColor& paletteText);

// A form in the button face colour, its labels, fields and text boxes in
// the text colour above; chosen again whenever the desktop's palette or the
// window's own changes while the program runs. Called once the form's
// controls exist.
void PaintInFormColours(QWidget* window);

// The layout scale for the font the window's controls draw with.
double LayoutScaleOf(const QWidget* window);

#endif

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
// for that role, as on a dark one; where neither reads (a palette whose
// text is its background), white or the near-black, whichever stands out
// more.
QColor TextColourOn(const QColor& background, const QColor& paletteText);

// The colour of a field's or the list's frame on `window`: `styleFrame`,
// the colour the style takes from the palette, where it stands out at 3:1
// or more; otherwise that colour moved towards `text` just as far as 3:1
// takes. An invalid colour where the style's own stands.
QColor FrameColourOn(const QColor& window, const QColor& styleFrame, const QColor& text);

// A form in the button face colour, its labels, fields, text boxes,
// buttons and menu bar in the text colour above (selected text in the
// palette's own where it reads); chosen again whenever the desktop's palette or the
// window's own changes while the program runs. Called once the form's
// controls exist.
void PaintInFormColours(QWidget* window);

// The layout scale for the font the window's controls draw with.
double LayoutScaleOf(const QWidget* window);

#endif

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a label: one line of static text, fitted to its text.
#ifndef TERVALO_LABEL_H
#define TERVALO_LABEL_H

#include "control.h"

class Label : public Control {
public:
    Label(Form* parent, const std::wstring& text, const ControlRect& at = {});

    // Fits the label to its text now and after every change of it.
    void SetAutoSize(bool on);
    void SetText(const std::wstring& text);
    // The size that fits `text` in `font`, or in the font a label given
    // no font of its own draws it with where `font` is null.
    static SIZE FittedSize(const std::wstring& text, HFONT font = nullptr);

protected:
    ~Label() override = default;

private:
    // With `repaint` the label is drawn anew at its new size; without, the
    // caller sets the text that draws it.
    void Fit(bool repaint);

    std::wstring text_;
    bool autoSize_ = false;
};

#endif

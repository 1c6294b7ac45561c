// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a control: a child window of a form, of one of our superclasses
// of a standard control class.
#ifndef TERVALO_CONTROL_H
#define TERVALO_CONTROL_H

#include <string>

#include "component.h"
#include "window_classes.h"

// Where a control is made, in its form's client area; a side of 0 takes the
// kind's default.
struct ControlRect {
    int left = 2;
    int top = 2;
    int width = 0;
    int height = 0;
};

class Control : public Component {
public:
    // A text the control's font cannot draw gives the control a font that
    // can (fonts.h); a control whose font draws it keeps the default.
    void SetText(const std::wstring& text);
    void SetFont(HFONT font);
    // Null while the control draws with the default font.
    HFONT Font() const { return font_; }

protected:
    // At `at`, in the default size of its kind where `at` gives none, in the
    // form's colour.
    Control(Form* parent, WindowKind kind, const std::wstring& text, DWORD style, DWORD exStyle,
            int width, int height, const ControlRect& at);
    ~Control() override;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FontForGlyphs(const std::wstring& text);

    Form* form_;
    HFONT font_ = nullptr;
};

#endif

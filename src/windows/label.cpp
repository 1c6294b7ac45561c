// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a label.
#include "label.h"

#include "fonts.h"

namespace {

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                         SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY;

}  // namespace

Label::Label(Form* parent, const std::wstring& text, const ControlRect& at)
    : Control(parent, WindowKind::Static, text, kStyle, 0, 64, 22, at), text_(text) {}

SIZE Label::FittedSize(const std::wstring& text, HFONT font) {
    // Measured in the font the label draws with: its default font, or the
    // one its text needs.
    const SIZE extent = TextExtent(font != nullptr ? font : FontNeededFor(text), text);
    return SIZE{extent.cx + 1, extent.cy + 1};
}

void Label::SetAutoSize(bool on) {
    autoSize_ = on;
    if (autoSize_) {
        Fit(true);
    }
}

void Label::SetText(const std::wstring& text) {
    text_ = text;
    // The new size first, without a paint of its own, then the text, which
    // paints the label once at that size.
    if (autoSize_) {
        Fit(false);
    }
    Control::SetText(text);
}

void Label::Fit(bool repaint) {
    const SIZE fitted = FittedSize(text_, Font());
    const int width = fitted.cx;
    const int height = fitted.cy;
    RECT outer{};
    GetWindowRect(Handle(), &outer);
    if (width == outer.right - outer.left && height == outer.bottom - outer.top) {
        return;
    }
    if (repaint) {
        SetSize(width, height);
        InvalidateRect(Handle(), nullptr, TRUE);
        return;
    }
    SetWindowPos(Handle(), nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    // What a shorter text no longer covers is the form's to paint.
    HWND form = GetParent(Handle());
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&outer), 2);
    InvalidateRect(form, &outer, TRUE);
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a control.
#include "control.h"

#include "fonts.h"
#include "form.h"

Control::Control(Form* parent, WindowKind kind, const std::wstring& text, DWORD style,
                 DWORD exStyle, int width, int height, const ControlRect& at)
    : Component(BaseProcedureOf(kind), parent->Colour()), form_(parent) {
    Create(exStyle, ClassNameOf(kind), text.c_str(), style, at.left, at.top,
           at.width > 0 ? at.width : width, at.height > 0 ? at.height : height, parent->Handle(),
           nullptr);
    if (Refused()) {
        parent->ReleaseRefused(this);
        return;
    }
    parent->ControlCreated(this, style);
    FontForGlyphs(text);
}

// Child windows get WM_NCDESTROY before their parent does, so the form object still exists here.
Control::~Control() {
    form_->ControlGone(this);
}

void Control::SetText(const std::wstring& text) {
    FontForGlyphs(text);
    SendMessageW(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Control::SetFont(HFONT font) {
    font_ = font;
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Control::FontForGlyphs(const std::wstring& text) {
    if (font_ != nullptr || Handle() == nullptr) {
        return;
    }
    if (HFONT font = FontNeededFor(text)) {
        SetFont(font);
    }
}

LRESULT Control::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFOCUS) {
        form_->ControlFocused(this);
    }
    return Default(message, wParam, lParam);
}

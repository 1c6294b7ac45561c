// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a control.
#include "control.h"

#include "form.h"

Control::Control(Form* parent, WindowKind kind, const std::wstring& text, DWORD style,
                 DWORD exStyle, int width, int height)
    : Component(BaseProcedureOf(kind), parent->Colour()), form_(parent) {
    Create(exStyle, ClassNameOf(kind), text.c_str(), style, 2, 2, width, height, parent->Handle(),
           nullptr);
    if (Refused()) {
        parent->ReleaseRefused(this);
        return;
    }
    parent->ControlCreated(this, style);
}

Control::~Control() {
    form_->ControlGone(this);
}

void Control::SetText(const std::wstring& text) {
    SendMessageW(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT Control::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFOCUS) {
        form_->ControlFocused(this);
    }
    return Default(message, wParam, lParam);
}

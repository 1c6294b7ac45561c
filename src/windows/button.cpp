// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a push button.
#include "button.h"

namespace {

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                         BS_PUSHBUTTON | BS_PUSHLIKE | BS_NOTIFY;

}  // namespace

Button::Button(Form* parent, const std::wstring& text, const ControlRect& at)
    : Control(parent, WindowKind::Button, text, kStyle, 0, 64, 22, at) {}

void Button::Command(WORD notification) {
    if (notification == BN_CLICKED) {
        SetFocus(Handle());
        if (onClick_) {
            onClick_();
        }
    }
}

LRESULT Button::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    // With BS_NOTIFY the standard button turns the second press of a double
    // click into BN_DBLCLK alone; as a press of its own it clicks again.
    if (message == WM_LBUTTONDBLCLK) {
        message = WM_LBUTTONDOWN;
    }
    return Control::Message(message, wParam, lParam);
}

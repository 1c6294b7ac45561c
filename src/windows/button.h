// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a push button with a click event.
#ifndef TERVALO_BUTTON_H
#define TERVALO_BUTTON_H

#include "control.h"

class Button : public Control {
public:
    Button(Form* parent, const std::wstring& text, const ControlRect& at = {});

    void SetOnClick(Event handler) { onClick_ = std::move(handler); }
    void Command(WORD notification) override;

protected:
    ~Button() override = default;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    Event onClick_;
};

#endif

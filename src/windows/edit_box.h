// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: edit boxes: the single-line field and the read-only text box.
#ifndef TERVALO_EDIT_BOX_H
#define TERVALO_EDIT_BOX_H

#include "control.h"

class EditField : public Control {
public:
    explicit EditField(Form* parent, const ControlRect& at = {});

protected:
    ~EditField() override = default;
};

// Multi-line and read-only, without scrolling: long lines wrap.
class Memo : public Control {
public:
    explicit Memo(Form* parent, const ControlRect& at = {});

protected:
    ~Memo() override = default;
};

// An edit box's whole text.
std::wstring WindowTextOf(HWND window);

#endif

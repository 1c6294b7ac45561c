// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a control: a child window of a form, of one of our superclasses
// of a standard control class.
#ifndef TERVALO_CONTROL_H
#define TERVALO_CONTROL_H

#include <string>

#include "component.h"
#include "window_classes.h"

class Control : public Component {
public:
    void SetText(const std::wstring& text);

protected:
    // At (2, 2) in the default size of its kind, in the form's colour.
    Control(Form* parent, WindowKind kind, const std::wstring& text, DWORD style, DWORD exStyle,
            int width, int height);
    ~Control() override;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    Form* form_;
};

#endif

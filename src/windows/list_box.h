// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a list box of text lines with extended selection.
#ifndef TERVALO_LIST_BOX_H
#define TERVALO_LIST_BOX_H

#include <string>
#include <vector>

#include "control.h"

class ListBox : public Control {
public:
    explicit ListBox(Form* parent, const ControlRect& at = {});

    // Raised for a double click of any mouse button in the list, before the
    // list handles it itself.
    void SetOnDoubleClick(Event handler) { onDoubleClick_ = std::move(handler); }

    // Lines in their order (UTF-8), straight to the standard list box's own
    // procedure: our layer handles none of these messages.
    void AddStrings(const std::vector<std::string>& lines);

protected:
    ~ListBox() override = default;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    Event onDoubleClick_;
};

#endif

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a form's menu bar of command items, without drop-down lists.
#ifndef TERVALO_MENU_BAR_H
#define TERVALO_MENU_BAR_H

#include <windows.h>

#include <string>
#include <vector>

#include "component.h"

class MenuBar : public EventSource {
public:
    // The command identifier of item 0; item i has kFirstCommand + i.
    static constexpr WORD kFirstCommand = 1000;

    // One command item per text of the template, in order, up to the empty
    // text that ends it.
    explicit MenuBar(const std::vector<std::wstring>& itemTemplate);

    HMENU Handle() const { return menu_; }
    void SetOnChoose(std::size_t index, Event handler);
    // A WM_COMMAND from the menu, found by its command identifier.
    void Choose(WORD command);

private:
    HMENU menu_;
    std::vector<Event> events_;
};

#endif

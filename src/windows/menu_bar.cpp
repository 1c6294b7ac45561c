// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a menu bar. The form's window destroys the menu with itself.
#include "menu_bar.h"

// Builds one menu item and one event slot for each text before the first empty one, then routes a
// chosen command back to its slot.
MenuBar::MenuBar(const std::vector<std::wstring>& itemTemplate) : menu_(CreateMenu()) {
    for (std::size_t i = 0; i < itemTemplate.size() && !itemTemplate[i].empty(); ++i) {
        std::wstring text = itemTemplate[i];
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE;
        item.fType = MFT_STRING;
        item.wID = kFirstCommand + static_cast<UINT>(i);
        item.dwTypeData = text.data();
        InsertMenuItemW(menu_, static_cast<UINT>(i), TRUE, &item);
        // An empty slot for each item keeps the indices of events and items equal; Choose skips a
        // slot still empty.
        events_.emplace_back();
    }
}

void MenuBar::SetOnChoose(std::size_t index, Event handler) {
    if (index < events_.size()) {
        events_[index] = std::move(handler);
    }
}

void MenuBar::Choose(WORD command) {
    if (command < kFirstCommand) {
        return;
    }
    // Command 1000 gives index 0. In a bar of one item, 1001 gives 1 and is dropped.
    const std::size_t index = command - kFirstCommand;
    if (index < events_.size() && events_[index]) {
        events_[index]();
    }
}

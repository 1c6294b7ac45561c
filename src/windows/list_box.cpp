// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a list box.
#include "list_box.h"

#include "text_encoding.h"

namespace {

// Unsorted, and exactly as high as it is made.
constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_CLIPSIBLINGS |
                         WS_CLIPCHILDREN | LBS_NOTIFY | LBS_HASSTRINGS | LBS_EXTENDEDSEL |
                         LBS_NOINTEGRALHEIGHT;

}  // namespace

ListBox::ListBox(Form* parent, const ControlRect& at)
    : Control(parent, WindowKind::ListBox, L"", kStyle, WS_EX_CLIENTEDGE, 164, 200, at) {}

void ListBox::AddStrings(const std::vector<std::string>& lines) {
    std::wstring text;
    for (const std::string& line : lines) {
        // LBS_HASSTRINGS makes the list box keep its own copy of each line, so this one buffer can
        // be overwritten by the next.
        text = WideOf(line);
        // Without LBS_SORT the line goes to the end, so repeated calls append after the lines
        // already there.
        Default(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

LRESULT ListBox::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            // With no handler set, the double click is simply the list's.
            if (onDoubleClick_) {
                onDoubleClick_();
            }
            break;
        default:
            break;
    }
    // Reached after the handler too, so a double click still gets the list's own handling.
    return Control::Message(message, wParam, lParam);
}

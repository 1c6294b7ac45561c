// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the control operations the shared handlers use, over our window
// layer. Texts go through the wide API, so they show whatever the ANSI code
// page.
#include "controls.h"

#include "edit_box.h"
#include "form.h"
#include "label.h"
#include "list_box.h"
#include "text_encoding.h"

std::string TextOf(const EditField* edit) {
    return Utf8Of(WindowTextOf(edit->Handle()));
}

void SetText(EditField* edit, const std::string& text) {
    edit->SetText(WideOf(text));
}

void SetText(Label* label, const std::string& text) {
    label->SetText(WideOf(text));
}

void ClearLines(ListBox* list) {
    SendMessageW(list->Handle(), LB_RESETCONTENT, 0, 0);
}

void AddLine(ListBox* list, const std::string& line) {
    const std::wstring text = WideOf(line);
    SendMessageW(list->Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0) == 1) {
        SendMessageW(list->Handle(), LB_SETSEL, TRUE, 0);
    }
}

void AddLines(ListBox* list, const std::vector<std::string>& lines) {
    HWND window = list->Handle();
    if (lines.empty()) {
        return;
    }
    // At most as many UTF-16 units as UTF-8 bytes.
    std::size_t bytes = 0;
    for (const std::string& line : lines) {
        bytes += (line.size() + 1) * sizeof(wchar_t);
    }
    const bool wasEmpty = SendMessageW(window, LB_GETCOUNT, 0, 0) == 0;
    // One step: the storage taken at once, and no paint nor scroll bar
    // update until every line is in; then the list is drawn once.
    SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    SendMessageW(window, LB_INITSTORAGE, lines.size(), static_cast<LPARAM>(bytes));
    list->AddStrings(lines);
    if (wasEmpty) {
        SendMessageW(window, LB_SETSEL, TRUE, 0);
    }
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(window, nullptr, TRUE);
}

std::string CurrentLineText(const ListBox* list) {
    HWND window = list->Handle();
    // For a list with extended selection: the line with the focus rectangle.
    const LRESULT index = SendMessageW(window, LB_GETCURSEL, 0, 0);
    if (index < 0) {
        return {};
    }
    const auto line = static_cast<WPARAM>(index);
    const LRESULT length = SendMessageW(window, LB_GETTEXTLEN, line, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(window, LB_GETTEXT, line, reinterpret_cast<LPARAM>(text.data()));
    if (copied <= 0 || copied > length) {
        return {};
    }
    text.resize(static_cast<std::size_t>(copied));
    return Utf8Of(text);
}

void ShowForm(Form* form) {
    // A refused window: the focus stays where it is.
    if (form->Refused()) {
        return;
    }
    ShowWindow(form->Handle(), SW_SHOW);
    SetForegroundWindow(form->Handle());
    SetFocus(form->Handle());
}

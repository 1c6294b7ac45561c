// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: edit boxes.
#include "edit_box.h"

namespace {

// Builds both edit boxes on the same window kind, told apart by style alone, and reads a window's
// text through a buffer sized beforehand.
constexpr DWORD kCommon = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kFieldStyle = kCommon | ES_LEFT | ES_AUTOHSCROLL | ES_AUTOVSCROLL;
constexpr DWORD kMemoStyle = kCommon | ES_MULTILINE | ES_READONLY;

}  // namespace

EditField::EditField(Form* parent, const ControlRect& at)
    : Control(parent, WindowKind::Edit, L"", kFieldStyle, WS_EX_CLIENTEDGE, 100, 22, at) {}

Memo::Memo(Form* parent, const ControlRect& at)
    : Control(parent, WindowKind::Edit, L"", kMemoStyle, WS_EX_CLIENTEDGE, 100, 22, at) {}

std::wstring WindowTextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) {
        return {};
    }
    // The extra element holds the terminating zero GetWindowTextW writes: for "abc" the length is
    // 3, the buffer 4, and the resize leaves 3.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the window classes of our layer.
#include "window_classes.h"

#include <cstddef>

#include "component.h"

namespace {

struct ClassInfo {
    const wchar_t* name;
    const wchar_t* standard;  // null for a class of our own
    WNDPROC base = nullptr;
    bool registered = false;
};

ClassInfo classes[] = {
    {L"obj_App", nullptr},      {L"obj_Form", nullptr}, {L"obj_STATIC", L"STATIC"},
    {L"obj_BUTTON", L"BUTTON"}, {L"obj_EDIT", L"EDIT"}, {L"obj_LISTBOX", L"LISTBOX"},
};

ClassInfo& InfoOf(WindowKind kind) {
    return classes[static_cast<std::size_t>(kind)];
}

template <WindowKind kind>
LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Component* object = Component::Of(window);
    if (object == nullptr && message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        object = static_cast<Component*>(create->lpCreateParams);
        if (object != nullptr) {
            object->Attach(window);
        }
    }
    if (object == nullptr) {
        // The few messages before WM_NCCREATE (WM_GETMINMAXINFO).
        return CallWindowProcW(InfoOf(kind).base, window, message, wParam, lParam);
    }
    return object->Dispatch(message, wParam, lParam);
}

constexpr WNDPROC kProcedures[] = {
    Procedure<WindowKind::App>,    Procedure<WindowKind::Form>, Procedure<WindowKind::Static>,
    Procedure<WindowKind::Button>, Procedure<WindowKind::Edit>, Procedure<WindowKind::ListBox>,
};

void Register(WindowKind kind) {
    ClassInfo& info = InfoOf(kind);
    if (info.registered) {
        return;
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (info.standard != nullptr) {
        // A superclass: the standard class's behaviour, cursor and styles
        // (CS_DBLCLKS among them), under our name and our procedure first.
        GetClassInfoExW(nullptr, info.standard, &wc);
        wc.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
        info.base = wc.lpfnWndProc;
    } else {
        // No background brush: a form paints its own on WM_ERASEBKGND.
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = nullptr;
        info.base = DefWindowProcW;
    }
    wc.lpfnWndProc = kProcedures[static_cast<std::size_t>(kind)];
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = info.name;
    wc.lpszMenuName = nullptr;
    RegisterClassExW(&wc);
    info.registered = true;
}

}  // namespace

const wchar_t* ClassNameOf(WindowKind kind) {
    Register(kind);
    return InfoOf(kind).name;
}

WNDPROC BaseProcedureOf(WindowKind kind) {
    Register(kind);
    return InfoOf(kind).base;
}

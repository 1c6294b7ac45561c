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
        return CallWindowProcW(BaseProcedureOf(kind), window, message, wParam, lParam);
    }
    return object->Dispatch(message, wParam, lParam);
}

constexpr WNDPROC kProcedures[] = {
    Procedure<WindowKind::App>,    Procedure<WindowKind::Form>, Procedure<WindowKind::Static>,
    Procedure<WindowKind::Button>, Procedure<WindowKind::Edit>, Procedure<WindowKind::ListBox>,
};

// False where the window system refused the class: its windows are then
// refused too, and a later use asks again.
bool Register(WindowKind kind) {
    ClassInfo& info = InfoOf(kind);
    if (info.registered) {
        return true;
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    WNDPROC base = DefWindowProcW;
    if (info.standard != nullptr) {
        // A superclass: the standard class's behaviour, cursor and styles
        // (CS_DBLCLKS among them), under our name and our procedure first.
        if (!GetClassInfoExW(nullptr, info.standard, &wc) || wc.lpfnWndProc == nullptr) {
            return false;
        }
        wc.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
        base = wc.lpfnWndProc;
    } else {
        // No background brush: a form paints its own on WM_ERASEBKGND.
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = nullptr;
    }
    wc.lpfnWndProc = kProcedures[static_cast<std::size_t>(kind)];
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = info.name;
    wc.lpszMenuName = nullptr;
    if (RegisterClassExW(&wc) == 0) {
        return false;
    }
    info.base = base;
    info.registered = true;
    return true;
}

}  // namespace

const wchar_t* ClassNameOf(WindowKind kind) {
    Register(kind);
    return InfoOf(kind).name;
}

WNDPROC BaseProcedureOf(WindowKind kind) {
    // A class never registered has no windows of ours to pass messages on.
    return Register(kind) ? InfoOf(kind).base : DefWindowProcW;
}

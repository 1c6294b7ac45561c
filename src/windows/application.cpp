// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the application object and the message loop.
#include "application.h"

#include "form.h"
#include "main_form.h"
#include "text_encoding.h"
#include "window_classes.h"

ApplicationObject* Application = nullptr;

namespace {

// Posted to the application window: the refused forms may go.
constexpr UINT kReleaseRefused = WM_APP + 1;

}  // namespace

ApplicationObject::ApplicationObject(const std::string& caption)
    : Component(BaseProcedureOf(WindowKind::App), COLOR_BTNFACE) {
    // No area on the screen: a pop-up given CW_USEDEFAULT is 0 x 0 at (0, 0).
    Create(WS_EX_APPWINDOW, ClassNameOf(WindowKind::App), WideOf(caption).c_str(),
           WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT, CW_USEDEFAULT,
           CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr);
    icon_ = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    // The task-bar button's menu: Restore, Minimize and Close.
    HMENU menu = GetSystemMenu(Handle(), FALSE);
    DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
    EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_GRAYED);
}

ApplicationObject::~ApplicationObject() {
    ReleaseRefused();
    if (Application == this) {
        Application = nullptr;
    }
}

void ApplicationObject::Adopt(Form* form) {
    if (form->Refused()) {
        refused_.push_back(form);
        PostMessageW(Handle(), kReleaseRefused, 0, 0);
        return;
    }
    if (main_ == nullptr) {
        main_ = form;
    }
}

void ApplicationObject::Forget(Form* form) {
    if (main_ == form) {
        main_ = nullptr;
    }
    if (lastFocused_ == form) {
        lastFocused_ = main_;
    }
}

void ApplicationObject::ReleaseRefused() {
    std::vector<Form*> ending;
    ending.swap(refused_);
    for (Form* form : ending) {
        Release(form);
    }
}

LRESULT ApplicationObject::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kReleaseRefused:
            ReleaseRefused();
            return 0;
        case WM_SETFOCUS:
            if (lastFocused_ != nullptr) {
                SetFocus(lastFocused_->Handle());
            }
            return 0;
        case WM_CLOSE:
            PostQuitMessage(0);
            break;
        case WM_SYSCOMMAND:
            // Close on the task-bar button closes the main window, which
            // ends the program; the application object stays until then.
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                if (main_ != nullptr) {
                    PostMessageW(main_->Handle(), WM_CLOSE, 0, 0);
                }
                return 0;
            }
            break;
        default:
            break;
    }
    return Default(message, wParam, lParam);
}

void ApplicationObject::Run() {
    // The controls are visible within their hidden forms already; then the
    // main window, then the task-bar button.
    if (main_ != nullptr) {
        // The focus rectangle shows from the start, not after the first
        // key: told once, the window passes it on to every control.
        SendMessageW(main_->Handle(), WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        ShowWindow(main_->Handle(), SW_SHOW);
    }
    // The task-bar button without taking the activation from the main
    // window, which would then take it back.
    ShowWindow(Handle(), main_ != nullptr ? SW_SHOWNOACTIVATE : SW_SHOW);
    bool terminated = false;
    while (!terminated) {
        WaitMessage();
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                terminated = true;
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void DestroyApplication(ApplicationObject*& application) {
    ApplicationObject* ending = application;
    application = nullptr;
    if (ending != nullptr) {
        // The window's end takes the owned forms first, then the object.
        DestroyWindow(ending->Handle());
    }
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a form.
#include "form.h"

#include "application.h"
#include "menu_bar.h"
#include "text_encoding.h"
#include "window_classes.h"

namespace {

constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

}  // namespace

Form::Form(ApplicationObject* parent, const std::string& caption)
    : Component(BaseProcedureOf(WindowKind::Form),
                parent != nullptr ? parent->Colour() : COLOR_BTNFACE),
      application_(parent) {
    Make(caption, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
}

Form::Form(ApplicationObject* parent, const std::string& caption, const FormPlace& place,
           std::unique_ptr<MenuBar> menu)
    : Component(BaseProcedureOf(WindowKind::Form),
                parent != nullptr ? parent->Colour() : COLOR_BTNFACE),
      application_(parent),
      menu_(std::move(menu)) {
    // The frame of a window without a menu bar: the bar then takes its
    // height from the client area, as it does when attached later.
    RECT outer{0, 0, place.clientWidth, place.clientHeight};
    AdjustWindowRectEx(&outer, kFormStyle, FALSE, 0);
    Make(caption, place.left, place.top, outer.right - outer.left, outer.bottom - outer.top);
}

void Form::Make(const std::string& caption, int left, int top, int width, int height) {
    HMENU menu = menu_ != nullptr ? menu_->Handle() : nullptr;
    Create(0, ClassNameOf(WindowKind::Form), WideOf(caption).c_str(), kFormStyle, left, top, width,
           height, application_ != nullptr ? application_->Handle() : nullptr, menu);
    if (application_ != nullptr) {
        icon_ = static_cast<HICON>(CopyImage(application_->Icon(), IMAGE_ICON, 0, 0, 0));
        SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
        application_->Adopt(this);
    }
}

// Runs while WM_NCDESTROY is handled, after the child controls have gone. The release functions
// come first, while the icon and the application's reference to this form still stand.
Form::~Form() {
    for (const std::function<void()>& release : releases_) {
        release();
    }
    if (icon_ != nullptr) {
        DestroyIcon(icon_);
    }
    if (application_ != nullptr) {
        application_->Forget(this);
    }
}

void Form::SetClientSize(int width, int height) {
    RECT outer{};
    RECT client{};
    GetWindowRect(Handle(), &outer);
    GetClientRect(Handle(), &client);
    // A client rectangle starts at (0, 0), so its right and bottom are its size. With a 316 x 239
    // window around a 300 x 200 client area the frame is 16 x 39, and a width of 400 becomes 416.
    const int frameWidth = (outer.right - outer.left) - client.right;
    const int frameHeight = (outer.bottom - outer.top) - client.bottom;
    SetSize(width > 0 ? width + frameWidth : 0, height > 0 ? height + frameHeight : 0);
}

void Form::ChangeStyle(DWORD clear, DWORD set) {
    const auto style = static_cast<DWORD>(GetWindowLongW(Handle(), GWL_STYLE));
    SetWindowLongW(Handle(), GWL_STYLE, static_cast<LONG>((style & ~clear) | set));
    // The window system caches frame data, so a changed style reaches the frame only with
    // SWP_FRAMECHANGED.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Form::AttachMenu(std::unique_ptr<MenuBar> menu) {
    menu_ = std::move(menu);
    SetMenu(Handle(), menu_->Handle());
}

void Form::ControlCreated(Component* control, DWORD style) {
    // The first control with a tab stop takes the initial focus; those created later leave it
    // alone.
    if (focus_ == nullptr && (style & WS_TABSTOP) != 0) {
        focus_ = control;
    }
}

void Form::ControlGone(Component* control) {
    if (focus_ == control) {
        focus_ = nullptr;
    }
}

LRESULT Form::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(Handle(), &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(Colour()));
            return 1;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            if (const Component* control = Of(reinterpret_cast<HWND>(lParam))) {
                return control->AnswerColours(reinterpret_cast<HDC>(wParam));
            }
            break;
        case WM_COMMAND:
            // For a control lParam is its window handle; for a menu choice it is 0 and the low
            // word of wParam is the item's identifier.
            if (lParam != 0) {
                // A control's notification goes back to the control.
                if (Component* control = Of(reinterpret_cast<HWND>(lParam))) {
                    control->Command(HIWORD(wParam));
                    return 0;
                }
            } else if (menu_ != nullptr) {
                menu_->Choose(LOWORD(wParam));
                return 0;
            }
            break;
        case WM_SETFOCUS:
            if (focus_ != nullptr) {
                SetFocus(focus_->Handle());
            }
            if (application_ != nullptr) {
                application_->FormFocused(this);
            }
            return 0;
        case WM_CLOSE:
            if (application_ != nullptr && application_->IsMainWindow(this)) {
                PostQuitMessage(0);
            }
            break;
        // The system uses the low four bits of wParam itself, hence the mask: 0xF022 still matches
        // SC_MINIMIZE, 0xF020.
        case WM_SYSCOMMAND:
            // The whole application goes to its task-bar button, and the
            // window system hides every form it owns with it.
            if ((wParam & 0xFFF0) == SC_MINIMIZE && application_ != nullptr &&
                application_->IsMainWindow(this)) {
                PostMessageW(application_->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
                return 0;
            }
            break;
        default:
            break;
    }
    return Default(message, wParam, lParam);
}

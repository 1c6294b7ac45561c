// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: what every window of our layer shares.
#include "component.h"

#include <unordered_map>

#include "text_colour.h"

namespace {

// Our windows' objects, kept in the process: not GWLP_USERDATA, which any
// window can carry, nor a window property, which costs every message a
// round trip to the Wine server (a few microseconds each, 4,000 of them for
// as many lines of "MY IP"). One thread makes and uses every window.
std::unordered_map<HWND, Component*>& Objects() {
    static std::unordered_map<HWND, Component*> objects;
    return objects;
}

bool IsKeyMessage(UINT message) {
    return message >= WM_KEYFIRST && message <= 0x0108;
}

bool ControlOrAltHeld() {
    return GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
}

Rgb RgbOf(COLORREF colour) {
    return Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// The scheme's text colour meant for each background colour.
int TextColourIndexFor(int backgroundColour) {
    switch (backgroundColour) {
        case COLOR_BTNFACE:
            return COLOR_BTNTEXT;
        case COLOR_HIGHLIGHT:
            return COLOR_HIGHLIGHTTEXT;
        default:
            return COLOR_WINDOWTEXT;
    }
}

// The core's rule on the scheme's colours, asked at every paint, so that a
// scheme changed while the program runs counts.
COLORREF TextColourOn(int backgroundColour) {
    const Rgb text = TextColourOn(RgbOf(GetSysColor(backgroundColour)),
                                  RgbOf(GetSysColor(TextColourIndexFor(backgroundColour))));
    return RGB(text.red, text.green, text.blue);
}

}  // namespace

Component* Component::Of(HWND window) {
    const auto found = Objects().find(window);
    return found != Objects().end() ? found->second : nullptr;
}

void Component::Attach(HWND window) {
    window_ = window;
    Objects()[window] = this;
}

void Component::Create(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                       int left, int top, int width, int height, HWND parent, HMENU menuOrId) {
    creating_ = true;
    HWND created = CreateWindowExW(exStyle, className, text, style, left, top, width, height,
                                   parent, menuOrId, GetModuleHandleW(nullptr), this);
    creating_ = false;
    if (created == nullptr) {
        window_ = nullptr;
    }
}

void Component::SetPosition(int left, int top) {
    SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Component::SetSize(int width, int height) {
    RECT outer{};
    GetWindowRect(window_, &outer);
    const int w = width > 0 ? width : outer.right - outer.left;
    const int h = height > 0 ? height : outer.bottom - outer.top;
    SetWindowPos(window_, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Component::SetColour(int systemColour) {
    colour_ = systemColour;
    // A window not yet shown is drawn whole when it shows: asking the window
    // system to mark it now costs a round trip and changes nothing.
    if (IsWindowVisible(window_)) {
        InvalidateRect(window_, nullptr, TRUE);
    }
}

LRESULT Component::AnswerColours(HDC dc) const {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(colour_));
    SetTextColor(dc, TextColourOn(colour_));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(colour_));
}

LRESULT Component::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsKeyMessage(message) && !ControlOrAltHeld() && message == WM_CHAR && wParam == L'\t') {
        // No dialog navigation, and no Tab typed into a field either.
        return 0;
    }
    if (message == WM_NCDESTROY) {
        const LRESULT result = Default(message, wParam, lParam);
        Objects().erase(window_);
        if (creating_) {
            window_ = nullptr;
        } else {
            delete this;
        }
        return result;
    }
    return Message(message, wParam, lParam);
}

LRESULT Component::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
}

LRESULT Component::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(base_, window_, message, wParam, lParam);
}

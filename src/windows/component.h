// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: what every window of our layer shares: its object found from its
// handle, the key rules, its colours, and its end with the window.
#ifndef TERVALO_COMPONENT_H
#define TERVALO_COMPONENT_H

#include <windows.h>

#include <functional>

#include "control_kinds.h"

// Anything that raises events; handlers get it as the sender.
class EventSource {
public:
    EventSource() = default;
    EventSource(const EventSource&) = delete;
    EventSource& operator=(const EventSource&) = delete;
    virtual ~EventSource() = default;
};

using Event = std::function<void()>;

// One window and its object. The object lives as long as the window and is
// deleted when the window's last message (WM_NCDESTROY) has been handled.
// Where the window system refuses the window, the object stays without one
// (Handle() null, every operation harmless) and its owner releases it.
class Component : public EventSource {
public:
    HWND Handle() const { return window_; }
    bool Refused() const { return window_ == nullptr; }

    // For an owner ending an object whose window was refused.
    static void Release(Component* object) { delete object; }

    // The object behind one of our windows; null for any other window.
    static Component* Of(HWND window);

    // Outer position in the parent's client area (screen, for a form).
    void SetPosition(int left, int top);
    // Outer size; a 0 keeps that side as it is.
    void SetSize(int width, int height);
    // The background: a system colour index (COLOR_BTNFACE, COLOR_WINDOW).
    void SetColour(int systemColour);
    int Colour() const { return colour_; }

    // The answer to WM_CTLCOLOR*: an opaque background in the control's
    // colour and our text colour where it reads on it.
    LRESULT AnswerColours(HDC dc) const;

    // A WM_COMMAND the parent hands back to the window it came from.
    virtual void Command(WORD /*notification*/) {}

    // The window procedure of all our classes calls this.
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    // Ties the object to its window; the class procedure calls it at
    // WM_NCCREATE.
    void Attach(HWND window);

protected:
    Component(WNDPROC base, int colour) : base_(base), colour_(colour) {}
    ~Component() override = default;

    // Creates the window, of one of our classes, with this object behind it.
    void Create(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, int left,
                int top, int width, int height, HWND parent, HMENU menuOrId);

    // A message after the key rules; the default passes it on.
    virtual LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

private:
    HWND window_ = nullptr;
    // While CreateWindowExW runs: a creation that fails after WM_NCCREATE
    // still ends in WM_NCDESTROY, and the object is its creator's to end.
    bool creating_ = false;
    WNDPROC base_;
    int colour_;
};

#endif

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a form: a top-level window owned by the application object, the
// parent of its controls, and the owner of what goes with it.
#ifndef TERVALO_FORM_H
#define TERVALO_FORM_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component.h"

// Where a form is made: its top-left corner and its client area's size,
// without a menu bar.
struct FormPlace {
    int left = 0;
    int top = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};

class Form : public Component {
public:
    Form(ApplicationObject* parent, const std::string& caption);
    // Made at `place` with `menu`: the window system places and sizes a
    // top-level window once, not once more for each change after.
    Form(ApplicationObject* parent, const std::string& caption, const FormPlace& place,
         std::unique_ptr<MenuBar> menu);

    // Only a side greater than 0 acts; the frame around it stays as it is.
    void SetClientSize(int width, int height);
    // Clears the `clear` bits of the present style, then sets the `set`
    // bits; the frame is drawn anew.
    void ChangeStyle(DWORD clear, DWORD set);

    // The menu bar, attached to the window at once.
    void AttachMenu(std::unique_ptr<MenuBar> menu);

    // Released when the window goes.
    template <typename T>
    void ReleaseWithWindow(T* object) {
        releases_.push_back([object] { delete object; });
    }
    // A control whose window was refused: it has no window to end it.
    void ReleaseRefused(Component* control) {
        releases_.push_back([control] { Release(control); });
    }

    // Where the focus goes when the form gets it.
    void ControlCreated(Component* control, DWORD style);
    void ControlFocused(Component* control) { focus_ = control; }
    void ControlGone(Component* control);

protected:
    ~Form() override;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Make(const std::string& caption, int left, int top, int width, int height);

    ApplicationObject* application_;
    HICON icon_ = nullptr;
    std::unique_ptr<MenuBar> menu_;
    Component* focus_ = nullptr;
    std::vector<std::function<void()>> releases_;
};

#endif

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the application object: an invisible owner window that carries
// the program's one task-bar button and owns every form.
#ifndef TERVALO_APPLICATION_H
#define TERVALO_APPLICATION_H

#include <string>
#include <vector>

#include "component.h"

class ApplicationObject : public Component {
public:
    explicit ApplicationObject(const std::string& caption);

    // The program's icon, MAINICON; the application object keeps it.
    HICON Icon() const { return icon_; }

    // Every new form; the first is the main window. A form whose window was
    // refused is released once the message that made it has been handled.
    void Adopt(Form* form);
    // A form whose window is going away.
    void Forget(Form* form);
    // The form that last had the focus gets it back with the application.
    void FormFocused(Form* form) { lastFocused_ = form; }
    bool IsMainWindow(const Form* form) const { return form != nullptr && form == main_; }

    // Shows what was built and dispatches messages until the quit message.
    void Run();

protected:
    ~ApplicationObject() override;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ReleaseRefused();

    HICON icon_ = nullptr;
    Form* main_ = nullptr;
    Form* lastFocused_ = nullptr;
    std::vector<Form*> refused_;
};

// Clears the reference, then ends the application object and with it every
// window it owns. A reference the object's end has cleared already stays so.
void DestroyApplication(ApplicationObject*& application);

#endif

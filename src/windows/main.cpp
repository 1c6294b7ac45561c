// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the Windows program's entry. No arguments are read.
#include <windows.h>

#include "application.h"
#include "form.h"
#include "main_form.h"
#include "version.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Without a window system (no display under Wine) or where it refuses
    // the first windows, the program cannot be used: it ends, quietly.
    Application = new ApplicationObject(TERVALO_APP_NAME);
    if (Application->Refused()) {
        Component::Release(Application);
        return 1;
    }
    MainForm* mainForm = nullptr;
    NewMainForm(mainForm, Application);
    if (mainForm->Window->Refused()) {
        DestroyApplication(Application);
        return 1;
    }
    Application->Run();
    // The main window and its record went when it closed; the rest go here.
    DestroyApplication(Application);
    return 0;
}

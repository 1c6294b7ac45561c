// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the Windows program's entry. No arguments are read.
#include <windows.h>

#include "application.h"
#include "main_form.h"
#include "version.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    Application = new ApplicationObject(TERVALO_APP_NAME);
    MainForm* mainForm = nullptr;
    NewMainForm(mainForm, Application);
    Application->Run();
    // The main window and its record went when it closed; the rest go here.
    DestroyApplication(Application);
    return 0;
}

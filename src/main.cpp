// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: converts host names to IPv4 addresses and back.
#include <QApplication>

#include "application.h"
#include "main_form.h"
#include "toolkit.h"

int main(int argc, char* argv[]) {
    const auto toolkit = StartToolkit(argc, argv);
    ApplicationObject application;
    Application = &application;
    MainForm* form = nullptr;
    NewMainForm(form, Application);
    const int exitCode = application.Run();
    Application = nullptr;
    return exitCode;
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: converts host names to IPv4 addresses and back.
#include <QApplication>

#include "application.h"
#include "main_form.h"
#include "toolkit.h"

int main(int argc, char* argv[]) {
    // The program takes no arguments, so none of the toolkit's own options
    // (-style, -reverse, -qwindowtitle, -platform...) reach it either.
    static char fallbackName[] = "tervalo";
    char* toolkitArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    int toolkitArgc = 1;
    const auto toolkit = StartToolkit(toolkitArgc, toolkitArgv);
    ApplicationObject application;
    Application = &application;
    MainForm* form = nullptr;
    NewMainForm(form, Application);
    const int exitCode = application.Run();
    Application = nullptr;
    return exitCode;
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: converts host names to IPv4 addresses and back.
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include <QApplication>

#include "application.h"
#include "main_form.h"
#include "toolkit.h"

namespace {

// A standard descriptor closed at start would be taken by the next file the
// program opens, and its messages would go into that file.
void OpenClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free descriptor: this one, the lower ones are open.
            (void)open("/dev/null", O_RDWR);
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    OpenClosedStandardDescriptors();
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

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: starting the window toolkit.
#ifndef TERVALO_TOOLKIT_H
#define TERVALO_TOOLKIT_H

#include <memory>

class QApplication;

// The toolkit on the user's display: X11 wherever DISPLAY is set, else
// Wayland, unless QT_QPA_PLATFORM names another. Where there is no display
// to show windows on, it cannot be opened or the toolkit's plugin for it is
// not installed, says so in one line on standard error and ends the program
// with a failure code, instead of the toolkit's abort and core dump. A
// display that goes away while the program runs ends it the same way.
std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv);

#endif

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: starting the window toolkit.
#ifndef TERVALO_TOOLKIT_H
#define TERVALO_TOOLKIT_H

#include <memory>

class QApplication;

// The toolkit on the user's display. Where there is no display to show
// windows on, or it cannot be opened, says so in one line on standard error
// and ends the program with a failure code, instead of the toolkit's abort
// and core dump.
std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv);

#endif

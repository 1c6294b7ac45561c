// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
#include "bench_window.h"

#include <benchmark/benchmark.h>

// Runs before QApplication is constructed only because platform_ is declared ahead of toolkit_:
// members are initialized in declaration order.
BenchWindow::Platform::Platform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

BenchWindow::BenchWindow(char* program) : argv_{program, nullptr}, toolkit_(argc_, argv_) {
    Application = &application_;
    NewMainForm(form, Application);
    form->Window->show();
    QApplication::processEvents();
    int benchArgc = 1;
    benchmark::Initialize(&benchArgc, argv_);
}

BenchWindow::~BenchWindow() {
    // application_ is destroyed after this body, so the global pointer is cleared first.
    Application = nullptr;
}

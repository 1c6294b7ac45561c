// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// The real main window for the handlers' benchmarks: shown on Qt's
// offscreen platform unless QT_QPA_PLATFORM names another, with Google
// Benchmark ready to run.
#ifndef TERVALO_BENCH_BENCH_WINDOW_H
#define TERVALO_BENCH_BENCH_WINDOW_H

#include <QApplication>

#include "application.h"
#include "main_form.h"

class BenchWindow {
public:
    // `program` is argv[0]; the program's other arguments are its own.
    explicit BenchWindow(char* program);
    ~BenchWindow();
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    MainForm* form = nullptr;

private:
    // Chooses the platform before the toolkit starts.
    struct Platform {
        Platform();
    } platform_;
    int argc_ = 1;
    char* argv_[2];
    QApplication toolkit_;
    ApplicationObject application_;
};

#endif

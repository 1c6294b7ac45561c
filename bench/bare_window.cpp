// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// The yardstick for start-up and memory: the least a Qt Widgets program with
// a window of the main window's size costs. With a label and a push button
// it also pays for fonts and the style, as every window with text must;
// `--no-controls` leaves the window empty.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    bool controls = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-controls") == 0) {
            controls = false;
        }
    }
    QApplication toolkit(argc, argv);
    QWidget window;
    window.resize(325, 208);
    if (controls) {
        auto* label = new QLabel(QStringLiteral("Host"), &window);
        label->move(32, 48);
        auto* button = new QPushButton(QStringLiteral("GO"), &window);
        button->setGeometry(240, 40, 64, 22);
    }
    window.show();
    return QApplication::exec();
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// The yardstick for start-up and memory: the least a Qt Widgets program with
// a window of the main window's size costs. With a label and a push button
// it also pays for fonts and the style, as every window with text must;
// `--no-controls` leaves the window empty. `--answer` adds a line edit
// showing "127.0.0.1", which the button sets to the same text again: the
// yardstick for click to answer, a click that shows an answer found at no
// cost.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    bool controls = true;
    bool answer = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-controls") == 0) {
            controls = false;
        } else if (std::strcmp(argv[i], "--answer") == 0) {
            answer = true;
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
        if (answer) {
            auto* edit = new QLineEdit(QStringLiteral("127.0.0.1"), &window);
            edit->setGeometry(80, 64, 153, 22);
            QObject::connect(button, &QPushButton::clicked, edit,
                             [edit] { edit->setText(QStringLiteral("127.0.0.1")); });
        }
    }
    window.show();
    return QApplication::exec();
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// The yardstick for start-up and memory: the least a Qt Widgets program with
// a window of the main window's size costs. With a label and a push button
// it also pays for fonts and the style, as every window with text must;
// `--no-controls` leaves the window empty. `--answer` adds a line edit
// showing "127.0.0.1", which the button sets to the same text again: the
// yardstick for click to answer, a click that shows an answer found at no
// cost. `--print-places` prints where the button and the line edit stand
// ("x,y,w,h x,y,w,h") and ends.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "main_form_layout.h"

namespace {

// The main window's own places, lower by about its menu bar's height, which
// this window has not.
constexpr int kMenuBar = 24;

QRect PlaceOf(const ControlPlace& place) {
    return {place.left, kMenuBar + place.top, place.width, place.height};
}

const QRect kLabel = PlaceOf(MainFormPlace("HostLabel"));
const QRect kButton = PlaceOf(MainFormPlace("HostGoButton"));
const QRect kEdit = PlaceOf(MainFormPlace("AddressEdit"));

}  // namespace

int main(int argc, char* argv[]) {
    bool controls = true;
    bool answer = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-controls") == 0) {
            controls = false;
        } else if (std::strcmp(argv[i], "--answer") == 0) {
            answer = true;
        } else if (std::strcmp(argv[i], "--print-places") == 0) {
            std::printf("%d,%d,%d,%d %d,%d,%d,%d\n", kButton.x(), kButton.y(), kButton.width(),
                        kButton.height(), kEdit.x(), kEdit.y(), kEdit.width(), kEdit.height());
            return 0;
        }
    }
    QApplication toolkit(argc, argv);
    QWidget window;
    window.resize(kMainFormWidth, kMainFormHeight);
    if (controls) {
        auto* label = new QLabel(QStringLiteral("Host"), &window);
        label->move(kLabel.topLeft());
        auto* button = new QPushButton(QStringLiteral("GO"), &window);
        button->setGeometry(kButton);
        if (answer) {
            auto* edit = new QLineEdit(QStringLiteral("127.0.0.1"), &window);
            edit->setGeometry(kEdit);
            QObject::connect(button, &QPushButton::clicked, edit,
                             [edit] { edit->setText(QStringLiteral("127.0.0.1")); });
        }
    }
    window.show();
    return QApplication::exec();
}

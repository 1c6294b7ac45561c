// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// The yardstick for start-up and memory: the least a Qt Widgets program with
// a window of the main window's size costs. With a label and a push button
// it also pays for fonts and the style, as every window with text must;
// `--no-controls` leaves the window empty. `--answer` adds a line edit
// showing "127.0.0.1", which the button sets to the same text again: the
// yardstick for click to answer, a click that shows an answer found at no
// cost. `--form W,H AREA...` instead makes the window W×H and places the
// main window's menu bar and its ten controls, with their texts, at the ten
// areas ("x,y,w,h", in form_geometry's order), and does nothing with them:
// what the widgets themselves cost.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

QRect ParseArea(const char* text) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    if (std::sscanf(text, "%d,%d,%d,%d", &x, &y, &width, &height) != 4) {
        std::fprintf(stderr, "bare_window: not an area x,y,w,h: %s\n", text);
        std::exit(2);
    }
    return {x, y, width, height};
}

void PlaceForm(QWidget& window, const std::vector<QRect>& areas) {
    auto* menu = new QMenuBar(&window);
    menu->addAction(QStringLiteral("HELP"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menu);
    layout->addStretch();
    std::vector<QWidget*> controls;
    for (const char* text : {"Host", "IP adres", "Время cекунд:", "0000"}) {
        controls.push_back(new QLabel(QString::fromUtf8(text), &window));
    }
    controls.push_back(new QPushButton(QStringLiteral("GO"), &window));
    controls.push_back(new QLineEdit(QStringLiteral("localhost"), &window));
    controls.push_back(new QLineEdit(QStringLiteral("127.0.0.1"), &window));
    controls.push_back(new QPushButton(QStringLiteral("GO"), &window));
    controls.push_back(new QPushButton(QStringLiteral("MY IP"), &window));
    controls.push_back(new QListWidget(&window));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->setGeometry(areas[i]);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    bool controls = true;
    bool answer = false;
    std::vector<QRect> form;
    QSize size(325, 208);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-controls") == 0) {
            controls = false;
        } else if (std::strcmp(argv[i], "--answer") == 0) {
            answer = true;
        } else if (std::strcmp(argv[i], "--form") == 0 && i + 1 < argc) {
            int width = 0;
            int height = 0;
            if (std::sscanf(argv[++i], "%d,%d", &width, &height) != 2) {
                std::fprintf(stderr, "bare_window: not a size w,h: %s\n", argv[i]);
                return 2;
            }
            size = QSize(width, height);
            for (; i + 1 < argc && argv[i + 1][0] != '-'; ++i) {
                form.push_back(ParseArea(argv[i + 1]));
            }
            if (form.size() != 10) {
                std::fprintf(stderr, "bare_window: --form takes the ten controls' areas\n");
                return 2;
            }
        }
    }
    QApplication toolkit(argc, argv);
    QWidget window;
    window.resize(size);
    if (!form.empty()) {
        PlaceForm(window, form);
    } else if (controls) {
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

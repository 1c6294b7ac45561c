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
//
// `--form W,H NAME=x,y,w,h...` instead makes the window W×H and places the
// main window's menu bar and its ten controls, of their kinds and with their
// texts, where the main window has them (tools/form_geometry), and does
// nothing with them: what the widgets themselves cost. Like the main window
// it keeps its menu bar in the window, and does not load the icon of the
// bar's overflow button, which never shows: Qt would probe every image
// format plugin for it, some 700 KiB.
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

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

class NoOverflowIcon : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton ||
            icon == SP_ToolBarVerticalExtensionButton) {
            return {};
        }
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

[[noreturn]] void Usage(const char* what) {
    std::fprintf(stderr, "bare_window: %s\n", what);
    std::exit(2);
}

QRect ParseArea(const std::string& text) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &x, &y, &width, &height) != 4) {
        Usage("not an area x,y,w,h");
    }
    return {x, y, width, height};
}

// The main window's controls by name, each of its kind with its text.
QWidget* NewControl(const std::string& name, QWidget* window) {
    static const std::map<std::string, const char*> kLabels = {
        {"HostLabel", "Host"},
        {"AddressLabel", "IP adres"},
        {"SecondsCaptionLabel", "Время cекунд:"},
        {"ElapsedLabel", "0000"}};
    static const std::map<std::string, const char*> kButtons = {
        {"HostGoButton", "GO"}, {"AddressGoButton", "GO"}, {"MyIpButton", "MY IP"}};
    static const std::map<std::string, const char*> kEdits = {{"HostEdit", "localhost"},
                                                              {"AddressEdit", "127.0.0.1"}};
    if (const auto label = kLabels.find(name); label != kLabels.end()) {
        return new QLabel(QString::fromUtf8(label->second), window);
    }
    if (const auto button = kButtons.find(name); button != kButtons.end()) {
        return new QPushButton(QString::fromUtf8(button->second), window);
    }
    if (const auto edit = kEdits.find(name); edit != kEdits.end()) {
        return new QLineEdit(QString::fromUtf8(edit->second), window);
    }
    return new QListWidget(window);
}

void PlaceForm(QWidget& window, const std::map<std::string, QRect>& areas) {
    auto* menu = new QMenuBar(&window);
    menu->addAction(QStringLiteral("HELP"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menu);
    layout->addStretch();
    for (const ControlPlace& place : kMainFormControls) {
        const auto area = areas.find(place.name);
        if (area == areas.end()) {
            Usage("--form needs the place of every control of the main window");
        }
        NewControl(place.name, &window)->setGeometry(area->second);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    bool controls = true;
    bool answer = false;
    bool form = false;
    QSize size(kMainFormWidth, kMainFormHeight);
    std::map<std::string, QRect> areas;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-controls") == 0) {
            controls = false;
        } else if (std::strcmp(argv[i], "--answer") == 0) {
            answer = true;
        } else if (std::strcmp(argv[i], "--print-places") == 0) {
            std::printf("%d,%d,%d,%d %d,%d,%d,%d\n", kButton.x(), kButton.y(), kButton.width(),
                        kButton.height(), kEdit.x(), kEdit.y(), kEdit.width(), kEdit.height());
            return 0;
        } else if (std::strcmp(argv[i], "--form") == 0 && i + 1 < argc) {
            form = true;
            int width = 0;
            int height = 0;
            if (std::sscanf(argv[++i], "%d,%d", &width, &height) != 2) {
                Usage("--form needs the window's size w,h first");
            }
            size = QSize(width, height);
            for (; i + 1 < argc && std::strchr(argv[i + 1], '=') != nullptr; ++i) {
                const std::string pair = argv[i + 1];
                areas[pair.substr(0, pair.find('='))] = ParseArea(pair.substr(pair.find('=') + 1));
            }
        }
    }
    if (form) {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    }
    QApplication toolkit(argc, argv);
    if (form) {
        QApplication::setStyle(new NoOverflowIcon);
    }
    QWidget window;
    window.resize(size);
    if (form) {
        PlaceForm(window, areas);
    } else if (controls) {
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

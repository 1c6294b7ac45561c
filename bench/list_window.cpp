// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// The yardstick for "MY IP": a bare QListWidget with the main window's list
// settings and a button that fills it with the computer's own IPv4
// addresses, read as the program reads them, all lines in one call, the
// first one current and selected. SIZE is the window's ("w,h"), BUTTON and
// LIST are "x,y,w,h" in it: the main window's.
//
//   list_window SIZE BUTTON LIST
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QRect ParseArea(const char* text) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    if (std::sscanf(text, "%d,%d,%d,%d", &x, &y, &width, &height) != 4) {
        std::fprintf(stderr, "list_window: not an area x,y,w,h: %s\n", text);
        std::exit(2);
    }
    return {x, y, width, height};
}

QStringList OwnAddresses() {
    QStringList lines;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return lines;
    }
    for (const ifaddrs* i = interfaces; i != nullptr; i = i->ifa_next) {
        if (i->ifa_addr == nullptr || i->ifa_addr->sa_family != AF_INET ||
            (i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        sockaddr_in address{};
        std::memcpy(&address, i->ifa_addr, sizeof address);
        char text[INET_ADDRSTRLEN];
        lines.append(QString::fromLatin1(inet_ntop(AF_INET, &address.sin_addr, text, sizeof text)));
    }
    freeifaddrs(interfaces);
    return lines;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: list_window SIZE BUTTON LIST\n");
        return 2;
    }
    QApplication toolkit(argc, argv);
    QWidget window;
    int width = 0;
    int height = 0;
    if (std::sscanf(argv[1], "%d,%d", &width, &height) != 2) {
        std::fprintf(stderr, "list_window: not a size w,h: %s\n", argv[1]);
        return 2;
    }
    window.resize(width, height);
    auto* button = new QPushButton(QStringLiteral("MY IP"), &window);
    button->setGeometry(ParseArea(argv[2]));
    auto* list = new QListWidget(&window);
    list->setGeometry(ParseArea(argv[3]));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setUniformItemSizes(true);
    QObject::connect(button, &QPushButton::clicked, list, [list] {
        list->clear();
        list->addItems(OwnAddresses());
        list->setCurrentRow(0);
    });
    window.show();
    return QApplication::exec();
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// How a screen reader's walk of the address list grows with its lines: each
// line's interface asked for child by child, with its name and state, as
// AT-SPI's bridge asks them, on the program's list box against a bare
// QListWidget with Qt's own interface, alternating run by run. Each run
// fills the list anew first (not timed), as "MY IP" does, so no line is
// known yet. Offscreen, with no bridge.
//
//   list_walk [rounds] [N...]
//
// Prints one line a run: "walk_N tervalo NS" and "walk_N bare NS",
// nanoseconds for the whole walk.
#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QStringList>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "accessibility.h"
#include "qt_controls.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "list_walk: %s\n", what);
    std::exit(1);
}

QStringList Lines(int count) {
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        lines.append(
            QStringLiteral("198.%1.%2.%3").arg(18 + i / 65536).arg(i / 256 % 256).arg(i % 256));
    }
    return lines;
}

void Fill(QListWidget* list, const QStringList& lines) {
    list->clear();
    list->addItems(lines);
    list->setCurrentRow(0);
    // What Qt does for the view's reset where a bridge is active, which
    // none is here: Qt's list then forgets its old lines.
    QAccessibleTableModelChangeEvent reset(list, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::queryAccessibleInterface(list)->tableInterface()->modelChange(&reset);
}

// Nanoseconds for one walk of every line.
long long Walk(QListWidget* list) {
    const auto start = std::chrono::steady_clock::now();
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(list);
    const int count = box->childCount();
    int named = 0;
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface* line = box->child(i);
        if (line != nullptr && !line->text(QAccessible::Name).isEmpty() && !line->state().invalid &&
            box->indexOfChild(line) == i) {
            ++named;
        }
    }
    const auto end = std::chrono::steady_clock::now();
    if (named != list->count()) {
        Fail("a line was missing from the walk");
    }
    return std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication toolkit(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty()) {
        sizes = {1000, 4000};
    }
    QWidget window;
    auto* bare = new QListWidget(&window);
    bare->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bare->setUniformItemSizes(true);
    // Qt's own interface for it, asked for before the program's kinds are
    // installed; it reports no multi-selection.
    if (QAccessible::queryAccessibleInterface(bare)->state().multiSelectable) {
        Fail("the bare list has the program's interface");
    }
    DescribeControlsToAssistiveTechnology();
    QListWidget* ours = NewListBox(&window);
    if (!QAccessible::queryAccessibleInterface(ours)->state().multiSelectable) {
        Fail("the program's list has Qt's interface");
    }
    ours->setGeometry(0, 0, 200, 300);
    bare->setGeometry(200, 0, 200, 300);
    window.resize(400, 300);
    window.show();
    QCoreApplication::processEvents();

    for (const int n : sizes) {
        const QStringList lines = Lines(n);
        for (int round = 0; round < rounds; ++round) {
            Fill(ours, lines);
            std::printf("walk_%d tervalo %lld\n", n, Walk(ours));
            Fill(bare, lines);
            std::printf("walk_%d bare %lld\n", n, Walk(bare));
        }
    }
    std::fflush(stdout);
    return 0;
}

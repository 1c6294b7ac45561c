// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Prints the main window as the program builds it on the display it is
// given, with that display's fonts, for the shell tests and the benchmarks:
// one "NAME X Y WIDTH HEIGHT" line for the window (its outer corner on the
// screen and its client area), for "HELP" on the menu bar (HelpItem), and
// for each control by its object name, in client coordinates, menu bar
// included. The window is laid out but never shown.
#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMenuBar>
#include <QWidget>
#include <cstdio>

#include "application.h"
#include "main_form.h"

namespace {

void Print(const char* name, const QRect& area) {
    std::printf("%s %d %d %d %d\n", name, area.x(), area.y(), area.width(), area.height());
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication toolkit(argc, argv);
    ApplicationObject application;
    Application = &application;
    MainForm* form = nullptr;
    NewMainForm(form, Application);
    QWidget* window = form->Window;
    // What showing would do first: the layout puts the menu bar in place.
    window->layout()->activate();
    Print("Window", QRect(window->pos(), window->size()));
    Print("HelpItem", form->MainMenu->actionGeometry(form->MainMenu->actions().constFirst())
                          .translated(form->MainMenu->pos()));
    for (const QWidget* control :
         window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!control->objectName().isEmpty()) {
            Print(qPrintable(control->objectName()), control->geometry());
        }
    }
    Application = nullptr;
    return 0;
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Prints where the host "GO" button and the address field are in the main
// window ("x,y,w,h x,y,w,h"), with the fonts of the display the program runs
// on: the menu bar above them takes its height from them.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "application.h"
#include "main_form.h"

namespace {

void Print(const QWidget* widget) {
    const QRect area = widget->geometry();
    std::printf("%d,%d,%d,%d", area.x(), area.y(), area.width(), area.height());
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication toolkit(argc, argv);
    ApplicationObject application;
    Application = &application;
    MainForm* form = nullptr;
    NewMainForm(form, Application);
    Print(form->HostGoButton);
    std::printf(" ");
    Print(form->AddressEdit);
    std::printf("\n");
    Application = nullptr;
    return 0;
}

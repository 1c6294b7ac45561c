// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Prints where the host "GO" button and the address field are in the main
// window ("x,y,w,h x,y,w,h"), then on a second line where each of its ten
// controls is, with the fonts of the display the program runs on: the menu
// bar above them takes its height from them; on a third line the window's
// size ("w,h").
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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
    const QWidget* controls[] = {
        form->HostLabel,    form->AddressLabel, form->SecondsCaptionLabel, form->ElapsedLabel,
        form->HostGoButton, form->HostEdit,     form->AddressEdit,         form->AddressGoButton,
        form->MyIpButton,   form->AddressList};
    const char* separator = "";
    for (const QWidget* control : controls) {
        std::printf("%s", separator);
        Print(control);
        separator = " ";
    }
    std::printf("\n%d,%d\n", form->Window->width(), form->Window->height());
    Application = nullptr;
    return 0;
}

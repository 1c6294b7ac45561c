// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the main window.
#include "main_form.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "application.h"
#include "controls.h"
#include "help_form.h"
#include "version.h"

namespace {

// Label and field text is near-black; buttons keep the style's own colours.
const QColor kTextColour(8, 0, 0);

void PaintInFormColours(QWidget* window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    palette.setColor(QPalette::WindowText, kTextColour);
    palette.setColor(QPalette::Text, kTextColour);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

QLabel* NewLabel(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->move(left, top);
    SetText(label, text);
    return label;
}

QPushButton* NewButton(QWidget* parent, const QString& text, int left, int top) {
    auto* button = new QPushButton(text, parent);
    // Never a default button: Enter presses nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(left, top, 64, 22);
    return button;
}

QLineEdit* NewEdit(QWidget* parent, int left, int top, const std::string& text) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(left, top, 153, 22);
    SetText(edit, text);
    return edit;
}

QListWidget* NewList(QWidget* parent, int left, int top) {
    auto* list = new QListWidget(parent);
    list->setGeometry(left, top, 153, 80);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSortingEnabled(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return list;
}

}  // namespace

void NewMainForm(MainForm*& record, ApplicationObject* parent) {
    record = new MainForm{};
    MainForm* self = record;

    auto* window = new QWidget(nullptr, Qt::Window);
    window->setWindowTitle(QStringLiteral("Конвертор Tervalo"));
    window->setWindowIconText(QStringLiteral(TERVALO_APP_NAME));
    window->move(339, 133);
    self->Window = window;
    QObject::connect(window, &QObject::destroyed, [self] { delete self; });
    // The client area includes the menu bar, which takes its height from it.
    window->resize(325, 208);
    PaintInFormColours(window);
    parent->Adopt(window);

    auto* menu = new QMenuBar(window);
    QAction* helpItem = menu->addAction(QStringLiteral("HELP"));
    // The layout keeps the menu bar across the top; it places nothing else.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setMenuBar(menu);
    layout->addStretch();
    self->MainMenu = menu;
    QObject::connect(helpItem, &QAction::triggered, menu,
                     [self] { HelpMenuClick(self, self->MainMenu); });

    // Controls are placed in the client area below the menu bar.
    const int top = menu->sizeHint().height();
    self->HostLabel = NewLabel(window, QStringLiteral("Host"), 32, top + 24);
    self->AddressLabel = NewLabel(window, QStringLiteral("IP adres"), 16, top + 48);
    // "c" in the second word is the Latin letter.
    self->SecondsCaptionLabel = NewLabel(window, QStringLiteral("Время cекунд:"), 80, top + 72);
    self->ElapsedLabel = NewLabel(window, QStringLiteral("0000"), 184, top + 72);
    self->HostGoButton = NewButton(window, QStringLiteral("GO"), 240, top + 16);
    self->HostEdit = NewEdit(window, 80, top + 16, "localhost");
    self->AddressEdit = NewEdit(window, 80, top + 40, "127.0.0.1");
    self->AddressGoButton = NewButton(window, QStringLiteral("GO"), 240, top + 40);
    self->MyIpButton = NewButton(window, QStringLiteral("MY IP"), 240, top + 96);
    self->AddressList = NewList(window, 80, top + 96);

    // Assistive technology names each field by its label.
    self->HostLabel->setBuddy(self->HostEdit);
    self->AddressLabel->setBuddy(self->AddressEdit);

    SetClickEvent(self->AddressGoButton,
                  [self](QObject* sender) { AddressToHostClick(self, sender); });
    SetClickEvent(self->HostGoButton,
                  [self](QObject* sender) { HostToAddressClick(self, sender); });
    SetClickEvent(self->MyIpButton, [self](QObject* sender) { MyIpClick(self, sender); });
    SetDoubleClickEvent(self->AddressList,
                        [self](QObject* sender) { AddressListDblClick(self, sender); });

    // The first control with a tab stop; the application object keeps its
    // focus indication visible.
    self->HostGoButton->setFocus();
}

void HelpMenuClick(MainForm* /*self*/, QObject* /*sender*/) {
    HelpForm* help = nullptr;
    NewHelpForm(help, Application);
    help->Window->show();
    help->Window->raise();
    help->Window->activateWindow();
}

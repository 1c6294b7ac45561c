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
#include "form_look.h"
#include "layout_scale.h"
#include "qt_controls.h"
#include "version.h"

namespace {

QLabel* NewLabel(QWidget* parent, const QString& text, QPoint position) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->move(position);
    SetText(label, text);
    return label;
}

QPushButton* NewButton(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    // Never a default button: Enter presses nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(geometry);
    return button;
}

QLineEdit* NewEdit(QWidget* parent, const QRect& geometry, const std::string& text) {
    QLineEdit* edit = NewEditField(parent);
    edit->setGeometry(geometry);
    SetText(edit, text);
    return edit;
}

QListWidget* NewList(QWidget* parent, const QRect& geometry) {
    QListWidget* list = NewListBox(parent);
    list->setGeometry(geometry);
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
    const double scale = LayoutScaleOf(window);
    const auto px = [scale](int pixels) { return Scaled(pixels, scale); };
    // The client area includes the menu bar, which takes its height from it.
    window->resize(px(325), px(208));
    parent->Adopt(window);

    auto* menu = new QMenuBar(window);
    QAction* helpItem = menu->addAction(QStringLiteral("HELP"));
    // The layout keeps the menu bar across the top; it places nothing else.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setMenuBar(menu);
    layout->addStretch();
    // "HELP" stays a command on the bar however narrow the window: the
    // window cuts the bar off rather than fold the item into an overflow
    // button.
    menu->setMinimumWidth(menu->sizeHint().width());
    self->MainMenu = menu;
    QObject::connect(helpItem, &QAction::triggered, menu,
                     [self] { HelpMenuClick(self, self->MainMenu); });

    // Controls are placed in the client area below the menu bar.
    const int top = menu->sizeHint().height();
    const auto at = [&px, top](int left, int y) { return QPoint(px(left), top + px(y)); };
    const auto box = [&at, &px](int left, int y, int width, int height) {
        return QRect(at(left, y), QSize(px(width), px(height)));
    };
    self->HostLabel = NewLabel(window, QStringLiteral("Host"), at(32, 24));
    self->AddressLabel = NewLabel(window, QStringLiteral("IP adres"), at(16, 48));
    // "c" in the second word is the Latin letter.
    self->SecondsCaptionLabel = NewLabel(window, QStringLiteral("Время cекунд:"), at(80, 72));
    self->ElapsedLabel = NewLabel(window, QStringLiteral("0000"), at(184, 72));
    self->HostGoButton = NewButton(window, QStringLiteral("GO"), box(240, 16, 64, 22));
    self->HostEdit = NewEdit(window, box(80, 16, 153, 22), "localhost");
    self->AddressEdit = NewEdit(window, box(80, 40, 153, 22), "127.0.0.1");
    self->AddressGoButton = NewButton(window, QStringLiteral("GO"), box(240, 40, 64, 22));
    self->MyIpButton = NewButton(window, QStringLiteral("MY IP"), box(240, 96, 64, 22));
    self->AddressList = NewList(window, box(80, 96, 153, 80));

    // Assistive technology names each field by its label, and reads the
    // seconds with their caption.
    self->HostLabel->setBuddy(self->HostEdit);
    self->AddressLabel->setBuddy(self->AddressEdit);
    self->SecondsCaptionLabel->setBuddy(self->ElapsedLabel);
    // What the buttons do, which "GO" does not say; the list has no label.
    self->HostGoButton->setAccessibleDescription(
        QStringLiteral("Найти IP-адрес по имени из поля Host"));
    self->AddressGoButton->setAccessibleDescription(
        QStringLiteral("Найти имя хоста по адресу из поля IP adres"));
    self->MyIpButton->setAccessibleDescription(
        QStringLiteral("Показать в списке IP-адреса этого компьютера"));
    self->AddressList->setAccessibleName(QStringLiteral("IP-адреса компьютера"));
    self->AddressList->setAccessibleDescription(
        QStringLiteral("Двойной щелчок мышью копирует строку в буфер обмена"));

    SetClickEvent(self->AddressGoButton,
                  [self](QObject* sender) { AddressToHostClick(self, sender); });
    SetClickEvent(self->HostGoButton,
                  [self](QObject* sender) { HostToAddressClick(self, sender); });
    SetClickEvent(self->MyIpButton, [self](QObject* sender) { MyIpClick(self, sender); });
    SetDoubleClickEvent(self->AddressList,
                        [self](QObject* sender) { AddressListDblClick(self, sender); });
    PaintInFormColours(window);

    // The first control with a tab stop; the application object keeps its
    // focus indication visible.
    self->HostGoButton->setFocus();
}

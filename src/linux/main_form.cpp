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
#include "main_form_layout.h"
#include "qt_controls.h"
#include "version.h"

namespace {

QLabel* NewLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    SetText(label, text);
    return label;
}

QPushButton* NewButton(QWidget* parent, const QString& text) {
    auto* button = new QPushButton(text, parent);
    // Never a default button: Enter presses nothing.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLineEdit* NewEdit(QWidget* parent, const std::string& text) {
    QLineEdit* edit = NewEditField(parent);
    SetText(edit, text);
    return edit;
}

}  // namespace

void NewMainForm(MainForm*& record, ApplicationObject* parent) {
    record = new MainForm{};
    MainForm* self = record;

    auto* window = new QWidget(nullptr, Qt::Window);
    window->setWindowTitle(QString::fromUtf8(kMainFormCaption));
    window->setWindowIconText(QStringLiteral(TERVALO_APP_NAME));
    window->move(kMainFormLeft, kMainFormTop);
    self->Window = window;
    QObject::connect(window, &QObject::destroyed, [self] { delete self; });
    const double scale = LayoutScaleOf(window);
    const auto px = [scale](int pixels) { return Scaled(pixels, scale); };
    // The client area includes the menu bar, which takes its height from it.
    window->resize(px(kMainFormWidth), px(kMainFormHeight));
    parent->Adopt(window);

    auto* menu = new QMenuBar(window);
    menu->setObjectName(QStringLiteral("MainMenu"));
    QAction* helpItem = menu->addAction(QString::fromUtf8(kHelpCaption));
    // The layout keeps the menu bar across the top; it places nothing else.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setMenuBar(menu);
    layout->addStretch();
    // The help item stays a command on the bar however narrow the window: the
    // window cuts the bar off rather than fold the item into an overflow
    // button.
    menu->setMinimumWidth(menu->sizeHint().width());
    self->MainMenu = menu;
    QObject::connect(helpItem, &QAction::triggered, menu,
                     [self] { HelpMenuClick(self, self->MainMenu); });

    // Controls are placed in the client area below the menu bar, each under
    // its record field's name, at its place in the layout table; a label
    // keeps the size fitted to its text.
    const int top = menu->sizeHint().height();
    const auto place = [&px, top](auto* control, const ControlPlace& at) {
        control->setObjectName(QLatin1String(at.name));
        const QPoint corner(px(at.left), top + px(at.top));
        if (at.width == 0) {
            control->move(corner);
        } else {
            control->setGeometry(QRect(corner, QSize(px(at.width), px(at.height))));
        }
        return control;
    };
    const auto label = [&](const ControlPlace& at) {
        return place(NewLabel(window, QString::fromUtf8(at.text)), at);
    };
    const auto button = [&](const ControlPlace& at) {
        return place(NewButton(window, QString::fromUtf8(at.text)), at);
    };
    const auto field = [&](const ControlPlace& at) { return place(NewEdit(window, at.text), at); };
    self->HostLabel = label(MainFormPlace("HostLabel"));
    self->AddressLabel = label(MainFormPlace("AddressLabel"));
    self->SecondsCaptionLabel = label(MainFormPlace("SecondsCaptionLabel"));
    self->ElapsedLabel = label(MainFormPlace("ElapsedLabel"));
    self->HostGoButton = button(MainFormPlace("HostGoButton"));
    self->HostEdit = field(MainFormPlace("HostEdit"));
    self->AddressEdit = field(MainFormPlace("AddressEdit"));
    self->AddressGoButton = button(MainFormPlace("AddressGoButton"));
    self->MyIpButton = button(MainFormPlace("MyIpButton"));
    self->AddressList = place(NewListBox(window), MainFormPlace("AddressList"));

    // Assistive technology names each field by its label, and reads the
    // seconds with their caption.
    self->HostLabel->setBuddy(self->HostEdit);
    self->AddressLabel->setBuddy(self->AddressEdit);
    self->SecondsCaptionLabel->setBuddy(self->ElapsedLabel);
    // What the buttons do, which their captions do not say, each field named
    // by its label's caption; the list has no label.
    self->HostGoButton->setAccessibleDescription(
        QStringLiteral("Найти IP-адрес по имени из поля ") + self->HostLabel->text());
    self->AddressGoButton->setAccessibleDescription(
        QStringLiteral("Найти имя хоста по адресу из поля ") + self->AddressLabel->text());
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

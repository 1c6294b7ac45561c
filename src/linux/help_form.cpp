// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the help window.
#include "help_form.h"

#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include "application.h"
#include "form_look.h"
#include "help_form_layout.h"
#include "help_text.h"
#include "layout_scale.h"

void NewHelpForm(HelpForm*& record, ApplicationObject* parent) {
    record = new HelpForm{};
    HelpForm* self = record;

    // An ordinary window with a sizing border and a close button, but no
    // minimize or maximize button; the application object owns it.
    auto* window = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setWindowTitle(QString::fromUtf8(kHelpCaption));
    window->move(kHelpFormLeft, kHelpFormTop);
    self->Window = window;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QObject::destroyed, [self] { delete self; });
    const double scale = LayoutScaleOf(window);
    const auto px = [scale](int pixels) { return Scaled(pixels, scale); };
    window->resize(px(kHelpFormWidth), px(kHelpFormHeight));
    parent->Adopt(window);

    auto* memo = new QPlainTextEdit(window);
    memo->setObjectName(QStringLiteral("HelpMemo"));
    const ControlPlace& at = kHelpMemoPlace;
    memo->setGeometry(px(at.left), px(at.top), px(at.width), px(at.height));
    memo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WordWrap);
    memo->setReadOnly(true);
    // Read-only, yet the caret still moves and selects from the keyboard.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setFocusPolicy(Qt::StrongFocus);
    memo->setBackgroundRole(QPalette::Base);
    self->HelpMemo = memo;
    // The document keeps one line end per line: CR LF would show the CR.
    memo->setPlainText(
        QString::fromStdString(HelpText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    PaintInFormColours(window);
    memo->setFocus();
}

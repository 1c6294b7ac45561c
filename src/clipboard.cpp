// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: copying the list's current line to the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMimeData>
#include <QString>

#include "controls.h"
#include "main_form.h"

void AddressListDblClick(MainForm* self, QObject* /*sender*/) {
    const std::string line = CurrentLineText(self->AddressList);
    PutTextOnClipboard(line);
}

bool PutTextOnClipboard(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Whatever the clipboard held before is gone from here on.
    clipboard->clear(QClipboard::Clipboard);
    if (text.empty()) {
        return true;
    }
    const QString item = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    clipboard->setText(item, QClipboard::Clipboard);
    return clipboard->text(QClipboard::Clipboard) == item;
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the clipboard, through Qt.
#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include "controls.h"

// The write counts as done once Qt has taken the text, so the result is
// always true. It is not read back: by then another program may own the
// clipboard, and asking it for the text waits on that program, for seconds
// when it does not answer.
bool PutTextOnClipboard(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (text.empty()) {
        // Whatever the clipboard held before is gone.
        clipboard->clear(QClipboard::Clipboard);
        return true;
    }
    // One step, old text to new: a reader never finds the clipboard empty.
    const QString item = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    clipboard->setText(item, QClipboard::Clipboard);
    return true;
}

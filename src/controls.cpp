// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the control operations the handlers use, over Qt widgets.
#include "controls.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QString>

namespace {

QString FromBytes(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToBytes(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The text's extent plus one pixel each way; an empty text has no extent.
void FitToText(QLabel* label) {
    const QString text = label->text();
    QSize size(1, 1);
    if (!text.isEmpty()) {
        const QFontMetrics metrics = label->fontMetrics();
        size = QSize(metrics.horizontalAdvance(text) + 1, metrics.height() + 1);
    }
    if (label->size() != size) {
        label->resize(size);
    }
}

}  // namespace

std::string TextOf(const QLineEdit* edit) {
    return ToBytes(edit->text());
}

void SetText(QLineEdit* edit, const std::string& text) {
    edit->setText(FromBytes(text));
}

void SetText(QLabel* label, const QString& text) {
    // Labels change size only here: the same text is already fitted, and
    // measuring it again would shape it again on every lookup.
    if (text == label->text() && !text.isEmpty()) {
        return;
    }
    label->setText(text);
    FitToText(label);
}

void SetText(QLabel* label, const std::string& text) {
    SetText(label, FromBytes(text));
}

void ClearLines(QListWidget* list) {
    list->clear();
}

void AddLine(QListWidget* list, const std::string& line) {
    list->addItem(FromBytes(line));
    if (list->count() == 1) {
        list->setCurrentRow(0);
    }
}

std::string CurrentLineText(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item != nullptr ? ToBytes(item->text()) : std::string();
}

namespace {

class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QListWidget* list, std::function<void(QObject*)> handler)
        : QObject(list), list_(list), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick) {
            return false;
        }
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        const bool other = button == Qt::RightButton || button == Qt::MiddleButton;
        if (type == QEvent::MouseButtonDblClick && (other || button == Qt::LeftButton)) {
            handler_(list_);
        }
        // A list box leaves the current line and the selection alone for
        // these buttons; Qt's list would move them.
        return other;
    }

private:
    QListWidget* list_;
    std::function<void(QObject*)> handler_;
};

}  // namespace

void SetClickEvent(QAbstractButton* button, std::function<void(QObject* sender)> handler) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button, handler = std::move(handler)] { handler(button); });
}

void SetDoubleClickEvent(QListWidget* list, std::function<void(QObject* sender)> handler) {
    // On the viewport: the scroll bar and the frame are outside it.
    list->viewport()->installEventFilter(new DoubleClickFilter(list, std::move(handler)));
}

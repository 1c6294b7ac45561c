// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the control operations over Qt widgets.
#include "qt_controls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QString>
#include <QStringList>
#include <QValidator>
#include <QWidget>
#include <algorithm>

#include "accessibility.h"

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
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

bool EndsALine(QChar c) {
    switch (c.unicode()) {
        case 0x0000:
        case 0x000A:
        case 0x000B:
        case 0x000C:
        case 0x000D:
        case 0x0085:
        case 0x2028:
        case 0x2029:
            return true;
        default:
            return false;
    }
}

QString FirstLine(const QString& text) {
    const auto end = std::find_if(text.cbegin(), text.cend(), EndsALine);
    return text.first(end - text.cbegin());
}

// Every change to a field's text passes here, whatever brought it: the
// paste keys, the context menu's Paste, the middle button's selection
// paste, a drop, an input method, assistive technology, the program. Qt
// takes different paths to a paste from release to release (6.8 connects
// the context menu's Paste otherwise than 6.4), and each ends here. The
// field never holds a line break, so the first one came with the change; a
// change that ends at the caret (an insertion) loses what lies from the
// break to the caret, and a whole new text (the caret at its end, as Qt's
// accessible field sets one) ends at the break. Qt starts the undo history
// afresh after a text cut here, as after any text a validator changes;
// LineField below spares pastes and drops that.
class OneLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& caret) const override {
        const auto first = std::find_if(text.cbegin(), text.cend(), EndsALine);
        if (first == text.cend()) {
            return Acceptable;
        }
        const qsizetype cut = first - text.cbegin();
        const QString after =
            caret > cut && caret <= text.size() ? FirstLine(text.sliced(caret)) : QString();
        text = text.first(cut) + after;
        caret = static_cast<int>(cut);
        return Acceptable;
    }
};

// The paste keys, the middle button, the context menu's Paste and a drop
// insert the text's first line themselves, so that they can be undone.
// Should a Qt reach its paste otherwise, OneLine cuts it all the same.
class LineField : public QLineEdit {
public:
    explicit LineField(QWidget* parent) : QLineEdit(parent) { setValidator(new OneLine(this)); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
            PasteLine(QClipboard::Clipboard);
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::MiddleButton && !isReadOnly() &&
            QGuiApplication::clipboard()->supportsSelection()) {
            deselect();
            PasteLine(QClipboard::Selection);
            event->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction* action : menu->actions()) {
            // Qt 6.4 connects its Paste by the slot's name; 6.8 names the
            // action and connects it by the function.
            if (QObject::disconnect(action, SIGNAL(triggered()), this, SLOT(paste())) ||
                (action->objectName() == QLatin1String("edit-paste") &&
                 QObject::disconnect(action, &QAction::triggered, this, nullptr))) {
                connect(action, &QAction::triggered, this,
                        [this] { PasteLine(QClipboard::Clipboard); });
            }
        }
        menu->popup(event->globalPos());
    }

    void dropEvent(QDropEvent* event) override {
        const QString text = event->mimeData()->text();
        const QString line = FirstLine(text);
        if (line.size() == text.size()) {
            QLineEdit::dropEvent(event);
            return;
        }
        QMimeData lineOnly;
        lineOnly.setText(line);
        QDropEvent cut(event->position(), event->possibleActions(), &lineOnly, event->buttons(),
                       event->modifiers(), event->type());
        cut.setDropAction(event->dropAction());
        QLineEdit::dropEvent(&cut);
        event->setDropAction(cut.dropAction());
        event->setAccepted(cut.isAccepted());
    }

private:
    void PasteLine(QClipboard::Mode mode) {
        const QString line = FirstLine(QGuiApplication::clipboard()->text(mode));
        if (!line.isEmpty() || hasSelectedText()) {
            insert(line);
        }
    }
};

// Qt's list tells assistive technology that a new current line has the
// focus even while another control has it (MyIpButton makes the first line
// current while it keeps the focus itself); a screen reader then believes
// the focus has moved into the list.
class ListBoxView : public QListWidget {
public:
    using QListWidget::QListWidget;
    ~ListBoxView() override { ForgetListLines(this); }
    ListBoxView(const ListBoxView&) = delete;
    ListBoxView& operator=(const ListBoxView&) = delete;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        if (hasFocus()) {
            QListWidget::currentChanged(current, previous);
        } else {
            // All of the list's own step but that announcement.
            QAbstractItemView::currentChanged(current, previous);
        }
    }

    // With the focus the current line is announced, after the list itself,
    // which Qt announces once this has run.
    void focusInEvent(QFocusEvent* event) override {
        QListWidget::focusInEvent(event);
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (hasFocus() && currentIndex().isValid() && QAccessible::isActive()) {
                    QAccessibleEvent focus(this, QAccessible::Focus);
                    focus.setChild(currentRow());
                    QAccessible::updateAccessibility(&focus);
                }
            },
            Qt::QueuedConnection);
    }
};

// Qt's item view copies the current line with the copy keys.
class CopyKeysFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        return event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy);
    }
};

}  // namespace

QLineEdit* NewEditField(QWidget* parent) {
    return new LineField(parent);
}

QListWidget* NewListBox(QWidget* parent) {
    auto* list = new ListBoxView(parent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSortingEnabled(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Every line is one line of the list's font: the view measures one and
    // lays out the rest alike, instead of shaping every text again.
    list->setUniformItemSizes(true);
    list->installEventFilter(new CopyKeysFilter(list));
    return list;
}

std::string TextOf(const QLineEdit* edit) {
    return ToUtf8(edit->text());
}

void SetText(QLineEdit* edit, const std::string& text) {
    const QString written = FromUtf8(text);
    edit->setText(written);
    edit->setCursorPosition(0);
    AnnounceWrittenText(edit, written);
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
    SetText(label, FromUtf8(text));
}

void ClearLines(QListWidget* list) {
    list->clear();
}

void AddLine(QListWidget* list, const std::string& line) {
    list->addItem(FromUtf8(line));
    if (list->count() == 1) {
        list->setCurrentRow(0);
    }
}

void AddLines(QListWidget* list, const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return;
    }
    const bool wasEmpty = list->count() == 0;
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        texts.append(FromUtf8(line));
    }
    // One insertion: the view and assistive technology hear of it once,
    // not once a line.
    list->addItems(texts);
    if (wasEmpty) {
        list->setCurrentRow(0);
    }
}

std::string CurrentLineText(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item != nullptr ? ToUtf8(item->text()) : std::string();
}

void ShowForm(QWidget* form) {
    form->show();
    form->raise();
    form->activateWindow();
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
        if (type == QEvent::MouseButtonDblClick &&
            (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton)) {
            handler_(list_);
        }
        // A list box leaves the current line and the selection alone for
        // every other button, back and forward too; Qt's list would move them.
        return button != Qt::LeftButton;
    }

private:
    QListWidget* list_;
    std::function<void(QObject*)> handler_;
};

}  // namespace

void SetClickEvent(QAbstractButton* button, std::function<void(QObject* sender)> handler) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [button, handler = std::move(handler)] {
                         button->setFocus(Qt::OtherFocusReason);
                         handler(button);
                     });
}

void SetDoubleClickEvent(QListWidget* list, std::function<void(QObject* sender)> handler) {
    // On the viewport: the scroll bar and the frame are outside it.
    list->viewport()->installEventFilter(new DoubleClickFilter(list, std::move(handler)));
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: what assistive technology is told about the windows, the fields
// and the list.
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPersistentModelIndex>
#include <QString>
#include <QValidator>
#include <QWidget>
#include <algorithm>

namespace {

// One line of a list box. Qt's own line says it has the focus whenever it
// is the current line, also while the focus is on a button.
class ListLine : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    ListLine(QListWidget* list, int row) : list_(list), index_(list->model()->index(row, 0)) {}

    bool isValid() const override { return list_ != nullptr && index_.isValid(); }
    // The list is about to go: from now on the line is invalid and asks it
    // nothing.
    void Forget() { list_ = nullptr; }
    bool Of(const QListWidget* list) const { return list_ == list; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return list_ != nullptr ? list_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(list_);
    }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return isValid() && kind == QAccessible::Name ? index_.data(Qt::DisplayRole).toString()
                                                      : QString();
    }
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect box = list_->visualRect(index_);
        return {list_->viewport()->mapToGlobal(box.topLeft()), box.size()};
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        state.focused = list_->hasFocus() && list_->currentIndex() == index_;
        // Scrolled out of the lines area.
        state.offscreen = !list_->viewport()->rect().intersects(list_->visualRect(index_));
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    // A cell of the list as a table of one column.
    bool isSelected() const override {
        return isValid() && list_->selectionModel()->isSelected(index_);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return index_.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Cleared by the list box before the list's destruction starts.
    QListWidget* list_;
    // Follows the line while lines before it come and go.
    QPersistentModelIndex index_;
};

class ListBoxAccessible;

// Each list's interface, for the list's destructor to find without making one.
QHash<const QListWidget*, ListBoxAccessible*>& ListBoxes() {
    static QHash<const QListWidget*, ListBoxAccessible*> boxes;
    return boxes;
}

// A list box: a list with a name, multi-selectable as its extended
// selection is, whose lines are the ListLine above. Qt's list reports no
// multi-selectable state, and its class is not Qt's public interface to
// build on.
class ListBoxAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListBoxAccessible(QListWidget* list) : QAccessibleWidget(list, QAccessible::List) {
        ListBoxes().insert(list, this);
        // Rows that come, go or move leave lines on other rows than they
        // are kept under: from the word that they will, which comes before
        // any other slot hears of the change, until it is done.
        const QAbstractItemModel* model = list->model();
        const auto stale = [this] { stale_ = true; };
        using Model = QAbstractItemModel;
        changes_ = {
            QObject::connect(model, &Model::rowsAboutToBeInserted, stale),
            QObject::connect(model, &Model::rowsInserted, stale),
            QObject::connect(model, &Model::rowsAboutToBeRemoved, stale),
            QObject::connect(model, &Model::rowsRemoved, stale),
            QObject::connect(model, &Model::rowsAboutToBeMoved, stale),
            QObject::connect(model, &Model::rowsMoved, stale),
            QObject::connect(model, &Model::modelAboutToBeReset, stale),
            QObject::connect(model, &Model::modelReset, stale),
            QObject::connect(model, &Model::layoutAboutToBeChanged, stale),
            QObject::connect(model, &Model::layoutChanged, stale),
        };
    }

    ~ListBoxAccessible() override {
        for (const QMetaObject::Connection& change : std::as_const(changes_)) {
            QObject::disconnect(change);
        }
        ForgetLines();
        ListBoxes().remove(list_);
    }

    // The list's destruction starts: every line becomes invalid and goes
    // while the list is still whole, and none is made again.
    void ListGoes() {
        going_ = true;
        ForgetLines();
    }

    bool isValid() const override { return !going_ && QAccessibleWidget::isValid(); }

    ListBoxAccessible(const ListBoxAccessible&) = delete;
    ListBoxAccessible& operator=(const ListBoxAccessible&) = delete;

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const QAbstractItemView::SelectionMode mode = List()->selectionMode();
        state.multiSelectable = mode == QAbstractItemView::ExtendedSelection ||
                                mode == QAbstractItemView::MultiSelection;
        return state;
    }

    int childCount() const override { return going_ ? 0 : List()->count(); }

    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount() ? Line(index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* line = dynamic_cast<const ListLine*>(child);
        return line != nullptr && line->Of(List()) && line->isValid() ? line->rowIndex() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint point = List()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = List()->indexAt(point);
        return index.isValid() && List()->viewport()->rect().contains(point) ? Line(index.row())
                                                                             : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        if (List()->hasFocus() && List()->currentRow() >= 0) {
            return Line(List()->currentRow());
        }
        return QAccessibleWidget::focusChild();
    }

    // As a table of one column, as Qt's list is: assistive technology then
    // knows not to keep the lines, which come and go.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        return column == 0 ? child(row) : nullptr;
    }
    int selectedCellCount() const override { return selectedRowCount(); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const int row : selectedRows()) {
            cells.append(Line(row));
        }
        return cells;
    }
    QString columnDescription(int /*column*/) const override { return {}; }
    QString rowDescription(int /*row*/) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override {
        return static_cast<int>(List()->selectionModel()->selectedRows().size());
    }
    int columnCount() const override { return 1; }
    int rowCount() const override { return List()->count(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        QList<int> rows;
        for (const QModelIndex& index : List()->selectionModel()->selectedRows()) {
            rows.append(index.row());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    bool isColumnSelected(int /*column*/) const override { return false; }
    bool isRowSelected(int row) const override {
        return List()->selectionModel()->isRowSelected(row, QModelIndex());
    }
    bool selectRow(int row) override { return Select(row, QItemSelectionModel::Select); }
    bool unselectRow(int row) override { return Select(row, QItemSelectionModel::Deselect); }
    bool selectColumn(int /*column*/) override { return false; }
    bool unselectColumn(int /*column*/) override { return false; }
    // The lines follow their rows themselves (Line below).
    void modelChange(QAccessibleTableModelChangeEvent* /*event*/) override {}

private:
    QListWidget* List() const { return static_cast<QListWidget*>(widget()); }

    bool Select(int row, QItemSelectionModel::SelectionFlag how) {
        const QModelIndex index = List()->model()->index(row, 0);
        if (!index.isValid()) {
            return false;
        }
        List()->selectionModel()->select(index, how);
        return true;
    }

    void ForgetLines() {
        for (const QAccessible::Id id : std::as_const(lines_)) {
            if (auto* line = static_cast<ListLine*>(QAccessible::accessibleInterface(id))) {
                line->Forget();
                QAccessible::deleteAccessibleInterface(id);
            }
        }
        lines_.clear();
    }

    // Made when first asked for, found by its row. A line kept under a row
    // that is no longer its own has moved with no word of it yet.
    ListLine* Line(int row) const {
        if (stale_ || (lines_.contains(row) && Kept(row) == nullptr)) {
            Reindex();
        }
        if (ListLine* line = Kept(row)) {
            return line;
        }
        auto* line = new ListLine(List(), row);
        lines_.insert(row, QAccessible::registerAccessibleInterface(line));
        return line;
    }

    ListLine* Kept(int row) const {
        const QAccessible::Id id = lines_.value(row, 0);
        auto* line =
            id != 0 ? static_cast<ListLine*>(QAccessible::accessibleInterface(id)) : nullptr;
        return line != nullptr && line->isValid() && line->rowIndex() == row ? line : nullptr;
    }

    // Each line under its row now; those whose rows are gone are dropped.
    void Reindex() const {
        QHash<int, QAccessible::Id> kept;
        kept.reserve(lines_.size());
        for (auto it = lines_.cbegin(); it != lines_.cend(); ++it) {
            auto* line = static_cast<ListLine*>(QAccessible::accessibleInterface(it.value()));
            if (line == nullptr) {
                continue;
            }
            if (!line->isValid() || kept.contains(line->rowIndex())) {
                QAccessible::deleteAccessibleInterface(it.value());
                continue;
            }
            kept.insert(line->rowIndex(), it.value());
        }
        lines_ = std::move(kept);
        stale_ = false;
    }

    mutable QHash<int, QAccessible::Id> lines_;
    mutable bool stale_ = false;
    bool going_ = false;
    QList<QMetaObject::Connection> changes_;
    // The key in ListBoxes(), which the widget's pointer may no longer give.
    const QListWidget* list_ = List();
};

// A one-line field, as Qt's own line edit tells it but for its text
// attributes: Qt 6.4 answers each offset with an empty run of no length,
// and Orca reads a focused field only up to the end of that run. Here one
// run spans the whole text, with the font and colours it is drawn in.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(QLineEdit* field)
        : QAccessibleWidget(field, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    QString text(QAccessible::Text kind) const override {
        QString text;
        if (kind == QAccessible::Value) {
            text = Shown();
        }
        if (text.isEmpty()) {
            text = QAccessibleWidget::text(kind);
        }
        if (text.isEmpty() && kind == QAccessible::Description) {
            text = Field()->placeholderText();
        }
        return text;
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
            return;
        }
        SetValue(text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Field()->isReadOnly();
        state.editable = !Field()->isReadOnly();
        state.passwordEdit = Field()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // The text interface.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const int length = characterCount();
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = offset;
            return {};
        }
        *startOffset = 0;
        *endOffset = length;
        const QFont font = Field()->font();
        const QPalette& palette = Field()->palette();
        const auto rgb = [](const QColor& colour) {
            return QStringLiteral("%1,%2,%3")
                .arg(colour.red())
                .arg(colour.green())
                .arg(colour.blue());
        };
        return QStringLiteral(
                   "font-family:\"%1\";font-size:%2pt;font-weight:%3;fg-color:%4;"
                   "bg-color:%5;direction:%6;")
            .arg(font.family())
            .arg(font.pointSizeF())
            .arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"))
            .arg(rgb(palette.color(QPalette::Text)), rgb(palette.color(QPalette::Base)),
                 Field()->isRightToLeft() ? QStringLiteral("rtl") : QStringLiteral("ltr"));
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && Field()->hasSelectedText()) {
            *startOffset = Field()->selectionStart();
            *endOffset = Field()->selectionEnd();
        }
    }
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            Field()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            Field()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        return startOffset <= endOffset ? Shown().mid(startOffset, endOffset - startOffset)
                                        : QString();
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }

    // Where the text is drawn: from where the caret stands, as far to the
    // left of it as the text before it is wide.
    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size()) {
            return {};
        }
        const QFontMetrics metrics(Field()->font());
        const QRect caret = Field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int caretX = caret.center().x();
        const int x = caretX - metrics.horizontalAdvance(shown.left(Field()->cursorPosition())) +
                      metrics.horizontalAdvance(shown.left(offset));
        const QRect box(x, caret.center().y() - metrics.height() / 2,
                        metrics.horizontalAdvance(shown.mid(offset, 1)), metrics.height());
        return {Field()->mapToGlobal(box.topLeft()), box.size()};
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        Field()->setCursorPosition(endIndex);
        Field()->setCursorPosition(startIndex);
    }

    // The editable text interface.
    void deleteText(int startOffset, int endOffset) override {
        SetValue(Field()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override {
        SetValue(Field()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        SetValue(Field()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }

    // The text as the field shows it: a password field's as its stars.
    QString Shown() const {
        switch (Field()->echoMode()) {
            case QLineEdit::Normal:
                return Field()->text();
            case QLineEdit::NoEcho:
                return {};
            default:
                return QString(Field()->text().size(), QLatin1Char('*'));
        }
    }

    void SetValue(const QString& text) {
        QString value = text;
        int position = 0;
        if (Field()->validator() != nullptr &&
            Field()->validator()->validate(value, position) != QValidator::Acceptable) {
            return;
        }
        Field()->setText(value);
    }
};

QAccessibleInterface* AccessibleKind(const QString& className, QObject* object) {
    if (className == QLatin1String("QListWidget")) {
        if (auto* list = qobject_cast<QListWidget*>(object)) {
            return new ListBoxAccessible(list);
        }
    }
    if (className == QLatin1String("QLineEdit")) {
        if (auto* field = qobject_cast<QLineEdit*>(object)) {
            return new FieldAccessible(field);
        }
    }
    // A form: a top-level plain QWidget, which Qt takes for a client area.
    if (className == QLatin1String("QWidget") && object->isWidgetType() &&
        static_cast<QWidget*>(object)->isWindow()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void DescribeControlsToAssistiveTechnology() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(AccessibleKind);
        installed = true;
    }
}

void ForgetListLines(const QListWidget* list) {
    if (ListBoxAccessible* box = ListBoxes().value(list, nullptr)) {
        box->ListGoes();
    }
}

void AnnounceWrittenText(QWidget* control, const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (!QAccessible::isActive() || text.isEmpty() || control->hasFocus() ||
        !control->isVisible()) {
        return;
    }
    QAccessibleAnnouncementEvent announcement(control, text);
    QAccessible::updateAccessibility(&announcement);
#else
    (void)control;
    (void)text;
#endif
}

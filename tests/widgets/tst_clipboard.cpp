// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a double click on the address list copies its current line to
// the clipboard: real mouse events on the main window's list.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "controls.h"
#include "list_fixture.h"
#include "main_window_fixture.h"
#include "wait_until.h"

namespace {

// Where a double click lands, besides a line.
constexpr int kBelowLastLine = -1;
// Targets outside the lines are negative so that doubleClick() can take any target of 0 or more as
// a row number.
constexpr int kFrame = -2;
constexpr int kScrollBar = -3;

// Shares its value with kBelowLastLine but stands in other columns: no preparing click in the two
// click columns, and in currentRow what QListWidget::currentRow() gives when no item is current.
constexpr int kNone = -1;
// Never the text of a line, so finding it after a test shows that nothing was copied.
const QString kHeld = QStringLiteral("held before");

QString ClipboardText() {
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

// A clipboard without data gives an empty list here, so the callers can compare formats without a
// null check.
QStringList ClipboardFormats() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data != nullptr ? data->formats() : QStringList();
}

// Lines as "MY IP" adds them: the first one current and selected.
void Fill(QListWidget* list, int lines) {
    ClearLines(list);
    for (int i = 1; i <= lines; ++i) {
        AddLine(list, "203.0.113." + std::to_string(i));
    }
}

}  // namespace

// Each test that needs the main window builds its own fixture, so no current line or selection
// carries over to the next. The clipboard belongs to the application and outlives the fixture,
// which is why init() has to reset it.
class TestClipboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so text
    // copied by one row cannot satisfy the next.
    void init() { QGuiApplication::clipboard()->setText(kHeld); }

    void doubleClick_data() {
        QTest::addColumn<int>("lines");
        // A plain left click before, then a Shift+click to extend from it.
        QTest::addColumn<int>("clickedRow");
        QTest::addColumn<int>("shiftClickedRow");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<QList<int>>("selectedRows");
        // Kept as int because the button column is declared int and Qt Test insists that the
        // streamed type matches the column's; the rows further down cast their buttons for the
        // same reason.
        const int left = Qt::LeftButton;
        const int right = Qt::RightButton;
        const int middle = Qt::MiddleButton;
        const QString first = QStringLiteral("203.0.113.1");
        const QString second = QStringLiteral("203.0.113.2");
        const QString third = QStringLiteral("203.0.113.3");

        QTest::newRow("left on line 3")
            << 3 << kNone << kNone << left << 2 << third << 2 << QList<int>{2};
        QTest::newRow("left on line 2")
            << 3 << kNone << kNone << left << 1 << second << 1 << QList<int>{1};
        // The pointer plays no part for these: the current line is copied.
        QTest::newRow("right on line 3, line 1 current")
            << 3 << kNone << kNone << right << 2 << first << 0 << QList<int>{0};
        QTest::newRow("middle on line 3, line 1 current")
            << 3 << kNone << kNone << middle << 2 << first << 0 << QList<int>{0};
        QTest::newRow("right on line 1, line 2 current")
            << 3 << 1 << kNone << right << 0 << second << 1 << QList<int>{1};
        QTest::newRow("right below the lines, line 2 current")
            << 3 << 1 << kNone << right << kBelowLastLine << second << 1 << QList<int>{1};

        // Lines 1 to 3 selected, line 3 with the focus rectangle.
        QTest::newRow("extended, right on line 1")
            << 3 << 0 << 2 << right << 0 << third << 2 << QList<int>{0, 1, 2};
        QTest::newRow("extended, middle on line 2")
            << 3 << 0 << 2 << middle << 1 << third << 2 << QList<int>{0, 1, 2};
        // Unlike the right and middle buttons, a plain left press moves the current line and drops
        // the extended selection: rows 0 to 2 shrink to row 1 before the copy.
        QTest::newRow("extended, left on line 2")
            << 3 << 0 << 2 << left << 1 << second << 1 << QList<int>{1};
        // The plain click goes to row 2 and the Shift+click to row 0, so row 0 ends up current.
        // The first line is copied though the pointer is on the third.
        QTest::newRow("extended upwards, right on line 3")
            << 3 << 2 << 0 << right << 2 << first << 0 << QList<int>{0, 1, 2};

        // The first element spells out std::pair because the list's type is deduced from it; the
        // bare braces after it could not supply one.
        for (const auto& [name, button] :
             {std::pair{"left", left}, {"right", right}, {"middle", middle}}) {
            // With no current line the expected text is empty, not kHeld: the double click still
            // acts and empties the clipboard, unlike the rows below where it keeps its text.
            QTest::addRow("%s on the empty list", name)
                << 0 << kNone << kNone << button << kBelowLastLine << QString() << kNone
                << QList<int>{};
        }

        // Outside the lines area: no copy, the clipboard keeps what it held.
        QTest::newRow("left on the frame")
            << 3 << kNone << kNone << left << kFrame << kHeld << 0 << QList<int>{0};
        QTest::newRow("right on the frame")
            << 3 << kNone << kNone << right << kFrame << kHeld << 0 << QList<int>{0};
        // Twelve lines instead of three, to overflow the list so that there is a scroll bar to
        // click; doubleClick() waits for it to show.
        QTest::newRow("left on the scroll bar")
            << 12 << kNone << kNone << left << kScrollBar << kHeld << 0 << QList<int>{0};
        QTest::newRow("middle on the scroll bar")
            << 12 << kNone << kNone << middle << kScrollBar << kHeld << 0 << QList<int>{0};

        // No other button copies, moves the current line or selects.
        QTest::newRow("back on line 3")
            << 3 << kNone << kNone << int(Qt::BackButton) << 2 << kHeld << 0 << QList<int>{0};
        QTest::newRow("forward on line 2, line 3 current")
            << 3 << 2 << kNone << int(Qt::ForwardButton) << 1 << kHeld << 2 << QList<int>{2};
        QTest::newRow("extra button 5 on line 3")
            << 3 << kNone << kNone << int(Qt::ExtraButton5) << 2 << kHeld << 0 << QList<int>{0};
    }

    // Fills the list, makes the preparing clicks, sends one double click to the widget that the
    // target stands for, then checks the clipboard, the current line and the selection together.
    void doubleClick() {
        QFETCH(int, lines);
        QFETCH(int, clickedRow);
        QFETCH(int, shiftClickedRow);
        QFETCH(int, button);
        QFETCH(int, target);
        QFETCH(QString, copied);
        QFETCH(int, currentRow);
        QFETCH(QList<int>, selectedRows);
        MainWindowFixture f;
        QVERIFY(f.Show());
        QListWidget* list = f.form->AddressList;
        Fill(list, lines);
        QWidget* viewport = list->viewport();
        if (clickedRow != kNone) {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, f.LinePoint(clickedRow));
        }
        // Must follow the plain click, whose row is the anchor the selection extends from: a click
        // on row 0 and then Shift on row 2 selects rows 0, 1 and 2 and leaves row 2 current.
        if (shiftClickedRow != kNone) {
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier,
                              f.LinePoint(shiftClickedRow));
        }

        const auto mouseButton = Qt::MouseButton(button);
        if (target >= 0) {
            QTest::mouseDClick(viewport, mouseButton, {}, f.LinePoint(target));
        } else if (target == kBelowLastLine) {
            // Three pixels above the viewport's bottom edge, which is below the last line only
            // while the lines do not fill the list; the rows with this target use none or three.
            QTest::mouseDClick(viewport, mouseButton, {},
                               QPoint(viewport->width() / 2, viewport->height() - 3));
        } else if (target == kFrame) {
            // Sent to the list itself and not to its viewport: the leftmost pixel column belongs
            // to the frame, outside the area where lines are drawn.
            QTest::mouseDClick(list, mouseButton, {}, QPoint(0, list->height() / 2));
        } else {
            QScrollBar* bar = list->verticalScrollBar();
            // The bar's rectangle is of use only once the list has been laid out with its new
            // lines, so the click waits for that.
            WAIT_VERIFY(bar->isVisible());
            QTest::mouseDClick(bar, mouseButton, {}, bar->rect().center());
        }

        QCOMPARE(ClipboardText(), copied);
        // One plain-text item, or nothing at all.
        QCOMPARE(ClipboardFormats(),
                 copied.isEmpty() ? QStringList() : QStringList{QStringLiteral("text/plain")});
        QCOMPARE(list->currentRow(), currentRow);
        QCOMPARE(SelectedRows(list), selectedRows);
        // The list's own handling of the double click edits no line.
        QVERIFY(list->findChildren<QLineEdit*>().isEmpty());
    }

    // Where the list makes the current line with the first press is the
    // list's own business; whatever it is, that line is copied.
    void leftBelowTheLinesCopiesTheCurrentLine() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        QListWidget* list = f.form->AddressList;
        Fill(list, 3);
        QWidget* viewport = list->viewport();
        QTest::mouseDClick(viewport, Qt::LeftButton, {},
                           QPoint(viewport->width() / 2, viewport->height() - 3));
        // Checked before the next line dereferences the item; without a current line there would
        // be nothing to compare with.
        QVERIFY(list->currentItem() != nullptr);
        QCOMPARE(ClipboardText(), list->currentItem()->text());
    }

    // Right and middle presses leave the current line and the selection.
    void otherButtonPresses_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("extended");
        QTest::newRow("right") << int(Qt::RightButton) << false;
        QTest::newRow("middle") << int(Qt::MiddleButton) << false;
        QTest::newRow("right, extended") << int(Qt::RightButton) << true;
        QTest::newRow("middle, extended") << int(Qt::MiddleButton) << true;
        QTest::newRow("back (8)") << int(Qt::BackButton) << false;
        QTest::newRow("forward (9)") << int(Qt::ForwardButton) << false;
        QTest::newRow("back, extended") << int(Qt::BackButton) << true;
        QTest::newRow("forward, extended") << int(Qt::ForwardButton) << true;
        QTest::newRow("task button") << int(Qt::TaskButton) << false;
        QTest::newRow("extra button 24") << int(Qt::ExtraButton24) << true;
    }

    // The double click is the only way to copy: the item view's copy keys,
    // every binding the platform has for them, change nothing.
    void copyKeysCopyNothing_data() {
        QTest::addColumn<QKeySequence>("keys");
        // Both usual copy keys are tried even where the platform does not bind them. The
        // platform's own bindings are added only if new, so no key gets two rows of the same name.
        QList<QKeySequence> bindings{QKeySequence(Qt::CTRL | Qt::Key_C),
                                     QKeySequence(Qt::CTRL | Qt::Key_Insert)};
        for (const QKeySequence& binding : QKeySequence::keyBindings(QKeySequence::Copy)) {
            if (!bindings.contains(binding)) {
                bindings << binding;
            }
        }
        for (const QKeySequence& binding : bindings) {
            QTest::newRow(qPrintable(binding.toString())) << binding;
        }
    }

    void copyKeysCopyNothing() {
        QFETCH(QKeySequence, keys);
        MainWindowFixture f;
        QVERIFY(f.Show());
        QListWidget* list = f.form->AddressList;
        Fill(list, 3);
        // Makes row 1 current and gives the list the keyboard focus; the check that follows makes
        // sure the keys reach the list, or the test would pass without trying anything.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, f.LinePoint(1));
        QCOMPARE(QApplication::focusWidget(), list);
        QTest::keySequence(list, keys);
        QCOMPARE(ClipboardText(), kHeld);
        QCOMPARE(list->currentRow(), 1);
    }

    void otherButtonPresses() {
        QFETCH(int, button);
        QFETCH(bool, extended);
        MainWindowFixture f;
        QVERIFY(f.Show());
        QListWidget* list = f.form->AddressList;
        Fill(list, 3);
        QWidget* viewport = list->viewport();
        if (extended) {
            // Fill() leaves row 0 current and selected, so this one Shift+click is enough to
            // select rows 0 and 1 and make row 1 current.
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, f.LinePoint(1));
        }
        // Recorded after the preparation and before the presses under test, so the same comparison
        // serves the plain and the extended rows.
        const int current = list->currentRow();
        const QList<int> selected = SelectedRows(list);
        // The presses are placed where a left button would show an effect: row 2 is neither
        // current nor selected, Shift would extend to it, and Ctrl on the selected row 0 would
        // deselect it.
        QTest::mouseClick(viewport, Qt::MouseButton(button), {}, f.LinePoint(2));
        QTest::mouseClick(viewport, Qt::MouseButton(button), Qt::ShiftModifier, f.LinePoint(2));
        QTest::mouseClick(viewport, Qt::MouseButton(button), Qt::ControlModifier, f.LinePoint(0));
        QCOMPARE(list->currentRow(), current);
        QCOMPARE(SelectedRows(list), selected);
        QCOMPARE(ClipboardText(), kHeld);
    }

    void secondDoubleClickReplacesTheFirst() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        QListWidget* list = f.form->AddressList;
        Fill(list, 3);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, f.LinePoint(0));
        QCOMPARE(ClipboardText(), QStringLiteral("203.0.113.1"));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, f.LinePoint(2));
        QCOMPARE(ClipboardText(), QStringLiteral("203.0.113.3"));
        // The second copy replaces the first and does not add an item or a format beside it.
        QCOMPARE(ClipboardFormats(), QStringList{QStringLiteral("text/plain")});
    }

    // The real "MY IP" button, then a right double click anywhere.
    void rightAfterMyIpCopiesTheFirstLine() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        QTest::mouseClick(f.form->MyIpButton, Qt::LeftButton);
        QListWidget* list = f.form->AddressList;
        // How many addresses the machine has is not known here, only that there must be one;
        // item(0) is dereferenced below.
        QVERIFY(list->count() > 0);
        // The bottom right corner, away from the first line's text: a right double click copies
        // the current line wherever the pointer is.
        QTest::mouseDClick(list->viewport(), Qt::RightButton, {},
                           QPoint(list->viewport()->width() - 3, list->viewport()->height() - 3));
        QCOMPARE(ClipboardText(), list->item(0)->text());
        // Guards against the whole list being copied as several lines when the machine has more
        // than one address.
        QVERIFY(!ClipboardText().contains(QLatin1Char('\n')));
    }

    void putTextOnClipboard_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("address") << "127.0.0.1";
        QTest::newRow("longest address") << "255.255.255.255";
        QTest::newRow("empty") << "";
    }

    // Calls the copy function directly, without a window or a mouse. For the empty text it must
    // still return true and replace what init() put there, leaving no text/plain format behind.
    void putTextOnClipboard() {
        QFETCH(QString, text);
        QVERIFY(PutTextOnClipboard(text.toStdString()));
        QCOMPARE(ClipboardText(), text);
        QCOMPARE(ClipboardFormats(),
                 text.isEmpty() ? QStringList() : QStringList{QStringLiteral("text/plain")});
    }
};

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"

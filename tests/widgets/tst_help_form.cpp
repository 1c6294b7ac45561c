// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the help windows that "HELP" opens: placement, settings, the
// read-only text box and closing.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include "help_form.h"
#include "help_text.h"
#include "main_window_fixture.h"
#include "wait_until.h"

namespace {

// Tests the help window the way a user reaches it: each test shows the main window through its own
// MainWindowFixture, chooses HELP and takes the new window from HelpWindows(). Expected positions
// come from PlaceOf(), the expected text from ShownHelpText(), and MemoOf() finds the text box, or
// null if a window has none. Tests that type or look at the focus first wait until the window is
// active, because keys and focus depend on it. The last test goes round the menu and builds the
// form directly with NewHelpForm(). The clipboard is the one thing the tests share, so it is
// emptied before each.
QPlainTextEdit* MemoOf(const QWidget* window) {
    return window->findChild<QPlainTextEdit*>();
}

// The help text as the box shows it: one line end per line.
QString ShownHelpText() {
    // fromStdString() decodes the text as UTF-8. The line ends are changed because toPlainText()
    // joins the lines of the box with "\n" alone.
    return QString::fromStdString(HelpText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

class TestHelpForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The clipboard outlives the
    // fixtures, so text copied in one test could otherwise satisfy a check in the next.
    void init() { QGuiApplication::clipboard()->clear(); }

    void eachChoiceOpensAWindowInFront() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        for (int opened = 1; opened <= 3; ++opened) {
            f.ChooseHelp();
            const QList<QWidget*> windows = f.HelpWindows();
            QCOMPARE(windows.size(), opened);
            // The list is in order of opening, so the last entry is the window just opened.
            QWidget* newest = windows.constLast();
            QVERIFY(WaitActive(newest));
            QCOMPARE(QApplication::focusWidget(), MemoOf(newest));
            for (const QWidget* window : windows) {
                QVERIFY(window->isVisible());
                QCOMPARE(window->frameGeometry().topLeft(),
                         MainWindowFixture::PlaceOf("HelpWindow").topLeft());
            }
        }
        // Modeless: the main window stays usable.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(f.form->Window->isEnabled());

        QWidget* newest = f.HelpWindows().constLast();
        // The spies have to be in place before close(). A window with WA_DeleteOnClose is deleted
        // later from the event loop, so its end is waited for.
        QSignalSpy windowGone(newest, &QObject::destroyed);
        QSignalSpy memoGone(MemoOf(newest), &QObject::destroyed);
        QVERIFY(newest->close());
        WAIT_COMPARE(windowGone.count(), 1);
        // Needs no wait of its own: the text box is a child and is deleted within the window's
        // destructor.
        QCOMPARE(memoGone.count(), 1);

        // The next one stands where the closed one was.
        const QList<QWidget*> left = f.HelpWindows();
        QCOMPARE(left.size(), 2);
        for (const QWidget* window : left) {
            QVERIFY(window->isVisible());
            QCOMPARE(window->frameGeometry().topLeft(),
                     MainWindowFixture::PlaceOf("HelpWindow").topLeft());
        }
        QVERIFY(f.form->Window->isVisible());
    }

    // Each window gives the focus back to the control that last had it.
    void activationGivesTheFocusBack() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        // Set explicitly, so that the check after the main window is active again can only pass if
        // this window remembered its control while the help window had the focus.
        f.form->AddressEdit->setFocus();
        f.ChooseHelp();
        QWidget* help = f.HelpWindows().constFirst();
        QVERIFY(WaitActive(help));
        QCOMPARE(QApplication::focusWidget(), MemoOf(help));
        f.form->Window->activateWindow();
        QVERIFY(WaitActive(f.form->Window));
        QCOMPARE(QApplication::focusWidget(), f.form->AddressEdit);
        help->activateWindow();
        QVERIFY(WaitActive(help));
        QCOMPARE(QApplication::focusWidget(), MemoOf(help));
    }

    void windowSettings() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        f.ChooseHelp();
        QWidget* window = f.HelpWindows().constFirst();
        // windowHandle() is null until the native window exists, so the window has to be on screen
        // before the checks below use it.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("HELP"));
        QCOMPARE(window->size(), MainWindowFixture::PlaceOf("HelpWindow").size());
        QVERIFY(window->isWindow());
        QVERIFY(!window->isModal());
        // An ordinary top-level window, not a dialog of the main window,
        // which window managers would keep above it; the application
        // object owns it instead.
        QCOMPARE(window->windowType(), Qt::Window);
        QCOMPARE(window->parentWidget(), nullptr);
        QVERIFY(window->windowHandle()->transientParent() == nullptr);
        QVERIFY(f.application->OwnedWindows().contains(window));
        const Qt::WindowFlags flags = window->windowFlags();
        // Qt gives a plain Qt::Window both of these buttons by default, so the flags must have
        // been set explicitly to leave them out.
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        // Without a font of its own the window follows the application's font.
        QVERIFY(!window->testAttribute(Qt::WA_SetFont));
        QCOMPARE(window->palette().color(window->backgroundRole()),
                 QApplication::palette().color(QPalette::Button));
    }

    void textBox() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        f.ChooseHelp();
        QWidget* window = f.HelpWindows().constFirst();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QPlainTextEdit* memo = MemoOf(window);
        QVERIFY(memo != nullptr);
        QCOMPARE(window->findChildren<QPlainTextEdit*>().size(), 1);
        QCOMPARE(memo->geometry(), MainWindowFixture::PlaceOf("HelpMemo"));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!memo->verticalScrollBar()->isVisible());
        QVERIFY(!memo->horizontalScrollBar()->isVisible());
        QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(memo->wordWrapMode(), QTextOption::WordWrap);
        QVERIFY(memo->frameShadow() == QFrame::Sunken);
        QVERIFY(!memo->testAttribute(Qt::WA_SetFont));
        QVERIFY(memo->focusPolicy() & Qt::TabFocus);
        QCOMPARE(memo->viewport()->palette().color(memo->viewport()->backgroundRole()),
                 QApplication::palette().color(QPalette::Base));

        // The 18 lines in order, spaces kept, and an empty last line.
        QCOMPARE(memo->toPlainText(), ShownHelpText());
        const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
        // 18 lines that each end in "\n" split into 19 parts, the last one empty, just as "a\nb\n"
        // gives "a", "b" and "".
        QCOMPARE(lines.size(), 19);
        QCOMPARE(lines.constLast(), QString());
        QCOMPARE(memo->document()->blockCount(), 19);
        // Counted from 0, so these are the 15th and 16th lines. The space at the end of each
        // belongs to the text and must not be trimmed.
        QCOMPARE(lines.at(14), QStringLiteral("Кнопка \"My IP\". В том числе и внешний IP "));
        QCOMPARE(lines.at(15), QStringLiteral("адрес интернет соединения . "));
        // Not covered by the comparison above: a lone "\r" would pass through ShownHelpText()
        // unchanged and stand on both sides.
        QVERIFY(!memo->toPlainText().contains(QLatin1Char('\r')));
    }

    void keysChangeNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // A row uses either the text or the key: keysChangeNothing() looks at the key and
        // modifiers only where the text is empty.
        QTest::newRow("letters") << "abc" << 0 << 0;
        QTest::newRow("Cyrillic letters") << "ёж" << 0 << 0;
        QTest::newRow("Backspace") << "" << int(Qt::Key_Backspace) << 0;
        QTest::newRow("Delete") << "" << int(Qt::Key_Delete) << 0;
        QTest::newRow("Enter") << "" << int(Qt::Key_Return) << 0;
        QTest::newRow("Tab") << "" << int(Qt::Key_Tab) << 0;
        // Not a dialog's Escape: the window stays open.
        QTest::newRow("Escape") << "" << int(Qt::Key_Escape) << 0;
        QTest::newRow("paste") << "" << int(Qt::Key_V) << int(Qt::ControlModifier);
        QTest::newRow("paste, Shift+Insert") << "" << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
        QTest::newRow("cut") << "" << int(Qt::Key_X) << int(Qt::ControlModifier);
    }

    void keysChangeNothing() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        MainWindowFixture f;
        QVERIFY(f.Show());
        f.ChooseHelp();
        QWidget* window = f.HelpWindows().constFirst();
        QVERIFY(WaitActive(window));
        QPlainTextEdit* memo = MemoOf(window);
        // A word that can be told from the help text: a paste would put it into the box, and a cut
        // would replace it on the clipboard. Both are checked at the end.
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        // With everything selected, so a delete or a cut would show.
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(memo->textCursor().hasSelection());
        if (!typed.isEmpty()) {
            for (const QChar letter : typed) {
                // The letter is sent as the event's text with no key code, which works for
                // Cyrillic letters as well as Latin ones.
                QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(letter),
                                    Qt::NoModifier);
            }
        } else {
            QTest::keyClick(memo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        QCOMPARE(memo->toPlainText(), ShownHelpText());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("pasted"));
        // Matters most for the Tab row: the focus must still be in the text box.
        QCOMPARE(QApplication::focusWidget(), memo);
        QVERIFY(window->isVisible());
    }

    void selectAndCopy() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        f.ChooseHelp();
        QWidget* window = f.HelpWindows().constFirst();
        QVERIFY(WaitActive(window));
        QPlainTextEdit* memo = MemoOf(window);
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), ShownHelpText());

        // A part selected from the keyboard: the first word.
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        // Moving by a word can take the space behind it along, hence trimmed().
        QCOMPARE(QGuiApplication::clipboard()->text().trimmed(), QStringLiteral("Перевод"));
    }

    void resizingMovesNothing_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger") << QSize(600, 500);
        QTest::newRow("smaller") << QSize(120, 90);
    }

    void resizingMovesNothing() {
        QFETCH(QSize, size);
        MainWindowFixture f;
        QVERIFY(f.Show());
        f.ChooseHelp();
        QWidget* window = f.HelpWindows().constFirst();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->resize(size);
        // The window system may apply the new size later, so it is waited for.
        WAIT_COMPARE(window->size(), size);
        // Delivers the layout requests still pending for all objects. If a layout managed the text
        // box, it would move it now, before the comparison, and not after the test has passed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(MemoOf(window)->geometry(), MainWindowFixture::PlaceOf("HelpMemo"));
    }

    // Nothing but the window holds it: the record goes with it.
    void newHelpFormBuildsAHiddenWindow() {
        MainWindowFixture f;
        HelpForm* help = nullptr;
        // The form comes back through the first argument, which is why the pointer starts out
        // null.
        NewHelpForm(help, Application);
        QVERIFY(help != nullptr);
        QVERIFY(help->Window != nullptr);
        QCOMPARE(help->HelpMemo, MemoOf(help->Window));
        QVERIFY(!help->Window->isVisible());
        QSignalSpy gone(help->Window, &QObject::destroyed);
        // A direct delete emits destroyed() before it returns, so the count needs no wait, unlike
        // after close(). The form must not be touched from here on, as it ends with its window.
        delete help->Window;
        QCOMPARE(gone.count(), 1);
    }
};

// The QApplication made here outlives each test's fixture, so what is set on it or on the
// clipboard carries over from test to test.
QTEST_MAIN(TestHelpForm)
#include "tst_help_form.moc"

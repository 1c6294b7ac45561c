// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the main window as built by NewMainForm: layout, start-up state,
// focus, keys, colours and what the buttons do when pressed.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QtTest>

#include "list_fixture.h"
#include "main_window_fixture.h"
#include "qt_controls.h"
#include "wait_until.h"

namespace {

// Picks the text by casting the widget to each kind in turn; QAbstractButton covers the push
// buttons. A kind with no text of its own, such as the list, falls through to a null QString,
// which compares equal to the empty text that layout_data expects for it.
QString TextOfControl(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return edit->text();
    }
    return {};
}

// A label's text extent plus one pixel each way, in the font it draws with.
QSize FittedSize(const QLabel* label) {
    // The general formula would still give an empty label a full line's height, so the empty case
    // has to be taken out first: 1 by 1 pixel.
    if (label->text().isEmpty()) {
        return {1, 1};
    }
    const QFontMetrics metrics(label->font());
    // For example, a text that advances 30 pixels in a font 14 pixels high gives 31 by 15.
    return {metrics.horizontalAdvance(label->text()) + 1, metrics.height() + 1};
}

// The rectangles come in the order of the fixture's Controls(), so two lists taken at different
// times compare control by control. The menu bar is not among them and has to be checked
// separately.
QList<QRect> Geometries(const MainWindowFixture& f) {
    QList<QRect> geometries;
    for (const QWidget* widget : f.Controls()) {
        geometries << widget->geometry();
    }
    return geometries;
}

// Presses of one key that reach the widget itself, past every filter
// before it.
class KeyCounter : public QObject {
public:
    // The watched widget becomes the parent and so deletes the counter; callers just use new. Qt
    // calls the filter installed last first, so the counter sees a key before filters that the
    // widget already had. A filter on the application runs earlier still, and a press it swallows
    // is not counted.
    KeyCounter(QWidget* widget, int key) : QObject(widget), key_(key) {
        widget->installEventFilter(this);
    }
    int presses = 0;

protected:
    // The type is tested before the cast, because the event is a QKeyEvent only for key types.
    // Returning false lets the press go on to the widget, so counting does not change what the key
    // does.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_) {
            ++presses;
        }
        return false;
    }

private:
    int key_;
};

// Where a click or a drop in a field puts the caret before `position`: the
// middle of the span of points that Qt maps to it.
QPoint CaretPoint(QLineEdit* edit, int position) {
    // One row of points at half height is enough, since the field has a single line.
    const int y = edit->height() / 2;
    // -1 stands for "no point found yet". If no x maps to the position, both ends stay -1 and the
    // result lies at x = -1, outside the field.
    int first = -1;
    int last = -1;
    for (int x = 0; x < edit->width(); ++x) {
        if (edit->cursorPositionAt(QPoint(x, y)) == position) {
            // The first hit is kept while the last one moves along: if x = 9 to 15 map to the
            // position, the result is x = 12. The middle leaves room on both sides, so a pixel of
            // rounding does not shift the caret to a neighbouring position.
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return {(first + last) / 2, y};
}

}  // namespace

// Tests of the main window, driven by Qt Test: a slot named with _data fills a table, and the slot
// of the same name then runs once for each row. Every test builds its own MainWindowFixture, so
// edits, focus and window size do not carry over from one to the next; the clipboard does, being
// the desktop's. A failed check returns from the slot at once, and the fixture is still destroyed
// on the way out.
class TestMainForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void window() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        QWidget* window = f.form->Window;
        QCOMPARE(window->windowTitle(), QStringLiteral("Конвертор Tervalo"));
        const QRect given = MainWindowFixture::PlaceOf("MainWindow");
        // The frame's corner is compared here, decorations included, while size() below leaves the
        // frame out.
        QCOMPARE(window->frameGeometry().topLeft(), given.topLeft());
        // The client area holds the menu bar too.
        QCOMPARE(window->size(), given.size());

        QMenuBar* menu = f.form->MainMenu;
        QCOMPARE(menu->parentWidget(), window);
        QCOMPARE(menu->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(menu->width(), given.width());
        // Other tests add this height to the table's positions, so it must be that of a bar
        // already laid out, not zero.
        QVERIFY(f.MenuBottom() > 0);
        QCOMPARE(menu->actions().size(), 1);
        const QAction* help = menu->actions().constFirst();
        QCOMPARE(help->text(), QStringLiteral("HELP"));
        // Without a submenu, a click on the item triggers the action itself; helpStaysOnTheBar
        // relies on that to open the help window.
        QCOMPARE(help->menu(), nullptr);
        QVERIFY(help->isEnabled() && help->isVisible());

        // The list's bottom edge lies inside.
        const QRect list = MainWindowFixture::PlaceOf("AddressList");
        // QRect::bottom() is the last row inside, so one is added to get the edge: top 10 and
        // height 50 give bottom 59 and edge 60. The menu's height is added because the table
        // counts from below the bar.
        QVERIFY(f.MenuBottom() + list.bottom() + 1 <= window->height());
    }

    // Each control of the layout table, of its kind and with its first text.
    void layout_data() {
        // The row names serve as data too: layout() uses each as the control's object name and as
        // its key in the place table, so they must match both. Plain string literals are stored in
        // QString columns as UTF-8, which the Cyrillic texts need.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("HostLabel") << "QLabel"
                                   << "Host";
        QTest::newRow("AddressLabel") << "QLabel"
                                      << "IP adres";
        QTest::newRow("SecondsCaptionLabel") << "QLabel"
                                             << "Время cекунд:";
        QTest::newRow("ElapsedLabel") << "QLabel"
                                      << "0000";
        QTest::newRow("HostGoButton") << "QPushButton"
                                      << "GO";
        QTest::newRow("HostEdit") << "QLineEdit"
                                  << "localhost";
        QTest::newRow("AddressEdit") << "QLineEdit"
                                     << "127.0.0.1";
        QTest::newRow("AddressGoButton") << "QPushButton"
                                         << "GO";
        QTest::newRow("MyIpButton") << "QPushButton"
                                    << "MY IP";
        // The list has no caption; the empty text here is met by the fallback of TextOfControl.
        QTest::newRow("AddressList") << "QListWidget"
                                     << "";
    }

    void layout() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        MainWindowFixture f;
        QVERIFY(f.Show());
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        const QRect place = MainWindowFixture::PlaceOf(QTest::currentDataTag());
        const QWidget* control = f.Control(name);
        // Of the kind or a subclass of it: the fields and the list are.
        QVERIFY2(control->inherits(qPrintable(kind)), control->metaObject()->className());
        // A direct child of the window, so that pos() below is in the window's coordinates and can
        // be compared with the table.
        QCOMPARE(control->parentWidget(), f.form->Window);
        QVERIFY(control->isVisible());
        QCOMPARE(TextOfControl(control), text);
        // The reference font: the table's pixels as they are.
        QCOMPARE(control->pos(), place.topLeft() + QPoint(0, f.MenuBottom()));
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            // A width of 0 in the table marks a control that takes its size from its text, so the
            // expected size is worked out from the font instead.
            QCOMPARE(place.width(), 0);
            QCOMPARE(label->size(), FittedSize(label));
            // One line, an ampersand as itself.
            QVERIFY(!label->wordWrap());
            QCOMPARE(label->textFormat(), Qt::PlainText);
        } else {
            // Fields, buttons and the list have a fixed size in the table and must keep it
            // exactly.
            QCOMPARE(control->size(), place.size());
        }
    }

    // The record's fields are the controls of those names.
    void recordFields() {
        // The window is not shown: only pointers are compared, and those are set once the form is
        // built.
        MainWindowFixture f;
        const MainForm& r = *f.form;
        // The order matters: the lists are compared element by element, so it has to follow the
        // order in which the fixture returns its controls.
        const QList<QWidget*> fields = {
            r.HostLabel, r.AddressLabel, r.SecondsCaptionLabel, r.ElapsedLabel, r.HostGoButton,
            r.HostEdit,  r.AddressEdit,  r.AddressGoButton,     r.MyIpButton,   r.AddressList};
        QCOMPARE(f.Controls(), fields);
        // The menu is checked by its object name because it is not in Controls().
        QCOMPARE(r.MainMenu->objectName(), QStringLiteral("MainMenu"));
    }

    void startState() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        QCOMPARE(f.form->HostEdit->text(), QStringLiteral("localhost"));
        QCOMPARE(f.form->AddressEdit->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(f.form->ElapsedLabel->text(), QStringLiteral("0000"));
        QCOMPARE(f.form->AddressList->count(), 0);
        // No current line either: a current item would be a row left from filling the list.
        QCOMPARE(f.form->AddressList->currentItem(), nullptr);
        // QApplication::focusWidget() is null while none of the program's windows is active, so
        // this check also needs the window to have been activated.
        QCOMPARE(QApplication::focusWidget(), f.form->HostGoButton);
    }

    // The focused button shows it from the start, not only after a key.
    void focusIndicationVisible() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        QPushButton* focused = f.form->HostGoButton;
        QStyleOptionButton option;
        // initFrom reads the live widget: the focus flag from the button itself, the keyboard flag
        // from an attribute of its window. Styles commonly draw the focus mark just when both are
        // set, so both are checked.
        option.initFrom(focused);
        QVERIFY(option.state.testFlag(QStyle::State_HasFocus));
        QVERIFY(option.state.testFlag(QStyle::State_KeyboardFocusChange));
        // Same text, same size: only the focus indication tells them apart.
        QVERIFY(focused->grab().toImage() != f.form->AddressGoButton->grab().toImage());

        // A click gives a button the focus, and the indication stays.
        QTest::mouseClick(f.form->MyIpButton, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), f.form->MyIpButton);
        // initFrom starts the state afresh, so flags from the first button do not linger in the
        // reused option.
        option.initFrom(f.form->MyIpButton);
        QVERIFY(option.state.testFlag(QStyle::State_HasFocus));
        QVERIFY(option.state.testFlag(QStyle::State_KeyboardFocusChange));
    }

    void spaceAtStartLooksUpTheHost() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        // The expected answer is the same as the field's start text, so another address is put in
        // first; otherwise the test would pass even if the key did nothing.
        f.form->AddressEdit->setText(QStringLiteral("192.0.2.1"));
        // The key goes to whatever has the focus after start-up, with no setFocus() before it:
        // that is the point of the test. keyClick sends press and release, and a button clicks on
        // the release of Space.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // "localhost" is answered from /etc/hosts.
        QCOMPARE(f.form->AddressEdit->text(), QStringLiteral("127.0.0.1"));
        // A lookup that took no measurable time still changes the label, since "0" differs from
        // "0000".
        QVERIFY(f.form->ElapsedLabel->text() != QStringLiteral("0000"));
        QCOMPARE(f.form->HostEdit->text(), QStringLiteral("localhost"));
        QCOMPARE(QApplication::focusWidget(), f.form->HostGoButton);
    }

    void enterPressesNothing_data() {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        // Five controls with two keys each make ten rows. Return is the main key and Enter the one
        // on the number pad; Qt gives them different codes.
        for (const char* control :
             {"HostGoButton", "HostEdit", "AddressEdit", "AddressGoButton", "MyIpButton"}) {
            // The key is cast to int because Qt Test requires the type of each value to match its
            // column exactly.
            QTest::addRow("%s Return", control) << control << int(Qt::Key_Return);
            QTest::addRow("%s Enter", control) << control << int(Qt::Key_Enter);
        }
    }

    void enterPressesNothing() {
        QFETCH(QString, focused);
        QFETCH(int, key);
        MainWindowFixture f;
        QVERIFY(f.Show());
        QWidget* target = f.Control(focused);
        target->setFocus();
        // The spies are set up after the focus has moved and before the key, so they record just
        // what the key causes.
        QSignalSpy hostGo(f.form->HostGoButton, &QAbstractButton::clicked);
        QSignalSpy addressGo(f.form->AddressGoButton, &QAbstractButton::clicked);
        QSignalSpy myIp(f.form->MyIpButton, &QAbstractButton::clicked);
        QTest::keyClick(target, Qt::Key(key));
        // Counts cannot be negative, so a sum of 0 means that none of the three was clicked.
        QCOMPARE(hostGo.count() + addressGo.count() + myIp.count(), 0);
        // The state is checked as well as the signals, which catches a lookup started by some way
        // other than a click.
        QCOMPARE(f.form->ElapsedLabel->text(), QStringLiteral("0000"));
        QCOMPARE(f.form->AddressList->count(), 0);
        QCOMPARE(f.form->HostEdit->text(), QStringLiteral("localhost"));
        QCOMPARE(f.form->AddressEdit->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(QApplication::focusWidget(), target);
    }

    // No keyboard navigation between controls; with Ctrl or Alt keys pass.
    void navigationKeys_data() {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // True when the key press should arrive at the control, false when it should be swallowed
        // on the way. The focus must stay put in both cases.
        QTest::addColumn<bool>("reachesControl");
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        QTest::newRow("Tab in a field") << "HostEdit" << int(Qt::Key_Tab) << none << false;
        // Qt reports Shift+Tab as its own key, Backtab, with Shift still held, so the row sends
        // that and not Tab.
        QTest::newRow("Shift+Tab in a field")
            << "AddressEdit" << int(Qt::Key_Backtab) << shift << false;
        QTest::newRow("Tab on a button") << "HostGoButton" << int(Qt::Key_Tab) << none << false;
        QTest::newRow("Shift+Tab on a button")
            << "MyIpButton" << int(Qt::Key_Backtab) << shift << false;
        QTest::newRow("Tab in the list") << "AddressList" << int(Qt::Key_Tab) << none << false;
        // The first pair spells out its type and the others take it from there.
        for (const auto& [name, key] : {std::pair{"Left", Qt::Key_Left},
                                        {"Right", Qt::Key_Right},
                                        {"Up", Qt::Key_Up},
                                        {"Down", Qt::Key_Down}}) {
            QTest::addRow("%s on a button", name) << "AddressGoButton" << int(key) << none << false;
        }
        // In a field or in the list the arrows move the caret or the current line, so these must
        // get through, unlike on a button.
        QTest::newRow("Left in a field") << "HostEdit" << int(Qt::Key_Left) << none << true;
        QTest::newRow("Down in the list") << "AddressList" << int(Qt::Key_Down) << none << true;
        QTest::newRow("Ctrl+Tab in a field")
            << "HostEdit" << int(Qt::Key_Tab) << int(Qt::ControlModifier) << true;
        // With Ctrl, Tab passes on a button as well; arrows on a button stay blocked even with a
        // modifier, as the rows below show.
        QTest::newRow("Ctrl+Tab on a button")
            << "HostGoButton" << int(Qt::Key_Tab) << int(Qt::ControlModifier) << true;
        // Qt's own buttons would move the focus with these.
        QTest::newRow("Alt+Right on a button")
            << "HostGoButton" << int(Qt::Key_Right) << int(Qt::AltModifier) << false;
        QTest::newRow("Ctrl+Down on a button")
            << "MyIpButton" << int(Qt::Key_Down) << int(Qt::ControlModifier) << false;
        QTest::newRow("Ctrl+Left in a field")
            << "AddressEdit" << int(Qt::Key_Left) << int(Qt::ControlModifier) << true;
    }

    void navigationKeys() {
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, reachesControl);
        MainWindowFixture f;
        QVERIFY(f.Show());
        QWidget* target = f.Control(focused);
        target->setFocus();
        // Checked before the key as well, so that the same check afterwards really shows that the
        // key moved nothing.
        QCOMPARE(QApplication::focusWidget(), target);
        // Installed last, after the window is up, so that it comes ahead of the widget's own
        // filters. The target owns it, and nothing here deletes it.
        auto* counter = new KeyCounter(target, key);
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // keyClick sends a press and a release; the counter takes presses alone, so a key that
        // gets through gives 1 and not 2.
        QCOMPARE(counter->presses, reachesControl ? 1 : 0);
        QCOMPARE(QApplication::focusWidget(), target);
        // A key that passes must not leave a trace in the text either, such as a tab character
        // from Ctrl+Tab.
        QCOMPARE(f.form->HostEdit->text(), QStringLiteral("localhost"));
        QCOMPARE(f.form->AddressEdit->text(), QStringLiteral("127.0.0.1"));
    }

    // The second press of a double click counts as a click of its own.
    void buttonDoubleClickRunsTwice_data() {
        QTest::addColumn<QString>("button");
        // Whether the button's handler writes the elapsed time. "MY IP" does not, so its label
        // must still read "0000" afterwards.
        QTest::addColumn<bool>("timed");
        QTest::newRow("HostGoButton") << "HostGoButton" << true;
        QTest::newRow("AddressGoButton") << "AddressGoButton" << true;
        QTest::newRow("MyIpButton") << "MyIpButton" << false;
    }

    void buttonDoubleClickRunsTwice() {
        QFETCH(QString, button);
        QFETCH(bool, timed);
        MainWindowFixture f;
        QVERIFY(f.Show());
        auto* target = qobject_cast<QAbstractButton*>(f.Control(button));
        QSignalSpy clicks(target, &QAbstractButton::clicked);
        QTest::mouseDClick(target, Qt::LeftButton);
        // A handler tied to single presses alone would leave this at 1.
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(QApplication::focusWidget(), target);
        // The comparison itself is the value checked: the label has changed exactly for the timed
        // buttons.
        QCOMPARE(f.form->ElapsedLabel->text() != QStringLiteral("0000"), timed);
        if (!timed) {
            // The second run empties the list first: one set of lines.
            const QStringList lines = ListLines(f.form->AddressList);
            // Needed for the next check, which would hold trivially for an empty list, 0 being
            // equal to 0.
            QVERIFY(!lines.isEmpty());
            // Duplicates shrink the set: had the second run appended to the first, lines a, b, a,
            // b would give 2 against 4.
            QCOMPARE(QSet<QString>(lines.cbegin(), lines.cend()).size(), lines.size());
        }
    }

    void elapsedLabelRefits_data() {
        // The texts of one row are set one after another on the same label, so a size left over
        // from the previous text would show.
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("shorter") << QStringList{QStringLiteral("7")};
        // "0000" to "7" to "59": the label has to shrink and then grow again.
        QTest::newRow("shorter, then longer") << QStringList{"7", "59"};
        QTest::newRow("empty") << QStringList{QString()};
        QTest::newRow("empty, then a digit") << QStringList{QString(), "0"};
        QTest::newRow("same text again") << QStringList{"0000"};
    }

    void elapsedLabelRefits() {
        QFETCH(QStringList, texts);
        MainWindowFixture f;
        QVERIFY(f.Show());
        QLabel* label = f.form->ElapsedLabel;
        const QPoint position = label->pos();
        const QFontMetrics metrics(label->font());
        // Starts as the label's own "0000", so the first text of a row is compared with what the
        // window was built with.
        QString previous = label->text();
        for (const QString& text : texts) {
            const QSize before = label->size();
            // The size is read straight after this call without running the event loop, so the
            // refit has to happen within it.
            SetText(label, text);
            const QSize expected =
                text.isEmpty() ? QSize(1, 1)
                               : QSize(metrics.horizontalAdvance(text) + 1, metrics.height() + 1);
            QCOMPARE(label->text(), text);
            QCOMPARE(label->size(), expected);
            // The label grows and shrinks to the right and downwards; its top left corner stays
            // where it was.
            QCOMPARE(label->pos(), position);
            // Counts characters to decide whether the label must have become narrower: from "0000"
            // to "7" it must, from "7" to "59" the step is skipped. Setting the same text again is
            // skipped too.
            if (text.size() < previous.size()) {
                QVERIFY(label->width() < before.width());
            }
            previous = text;
        }
    }

    void resizingMovesNothing_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger") << QSize(640, 480);
        QTest::newRow("smaller") << QSize(150, 90);
        // A default QSize is invalid (-1 by -1), which the test takes as the sign to maximize
        // instead of resizing.
        QTest::newRow("maximized") << QSize();
    }

    void resizingMovesNothing() {
        QFETCH(QSize, size);
        MainWindowFixture f;
        QVERIFY(f.Show());
        // Taken after the window is shown, when the controls have their final places.
        const QList<QRect> before = Geometries(f);
        const int menuBottom = f.MenuBottom();
        if (size.isValid()) {
            f.form->Window->resize(size);
        } else {
            f.form->Window->showMaximized();
        }
        // A window system may apply a new size later, and the maximized size is not known
        // beforehand, so the wait is for a size other than the built one. A row with the built
        // size itself would therefore never get past this line.
        WAIT_VERIFY(f.form->Window->size() != MainWindowFixture::PlaceOf("MainWindow").size());
        // Delivers layout requests still in the queue, so that a layout that would move controls
        // does it before the comparison and not after the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(Geometries(f), before);
        QCOMPARE(f.MenuBottom(), menuBottom);
        // The bar is the exception: it follows the window's width while its height stays.
        QCOMPARE(f.form->MainMenu->width(), f.form->Window->width());
    }

    // Assistive technology names each field by the label beside it.
    void accessibleNames_data() {
        // Control is the object name to look up, name is what a screen reader is to be told.
        // Buttons and labels are expected to give their own text.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("HostEdit") << "HostEdit"
                                  << "Host";
        QTest::newRow("AddressEdit") << "AddressEdit"
                                     << "IP adres";
        QTest::newRow("HostGoButton") << "HostGoButton"
                                      << "GO";
        QTest::newRow("AddressGoButton") << "AddressGoButton"
                                         << "GO";
        QTest::newRow("MyIpButton") << "MyIpButton"
                                    << "MY IP";
        QTest::newRow("HostLabel") << "HostLabel"
                                   << "Host";
        QTest::newRow("SecondsCaptionLabel") << "SecondsCaptionLabel"
                                             << "Время cекунд:";
        QTest::newRow("ElapsedLabel") << "ElapsedLabel"
                                      << "0000";
        // This name is none of the texts visible in layout_data, so it has to be set on the list
        // for assistive technology.
        QTest::newRow("AddressList") << "AddressList"
                                     << "IP-адреса компьютера";
    }

    void accessibleNames() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        MainWindowFixture f;
        QVERIFY(f.Show());
        // The buddy link is what lets Qt name a field after its label; without it the two fields
        // would have no name from there.
        QCOMPARE(f.form->HostLabel->buddy(), f.form->HostEdit);
        QCOMPARE(f.form->AddressLabel->buddy(), f.form->AddressEdit);
        // Qt keeps and owns the interface, so it is not deleted here.
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(f.Control(control));
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    // Both windows are windows to assistive technology, the list is
    // multi-selectable, and a line is focused only while the list has the
    // focus: "MY IP" makes its first line current while the button keeps it.
    // (The events themselves need a real accessibility bus: the desktop
    // tests read them.)
    void accessibleWindowsAndList() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        f.ChooseHelp();
        // One help window was just opened, so constFirst() has something to return.
        for (QWidget* window : {f.form->Window, f.HelpWindows().constFirst()}) {
            QCOMPARE(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Window);
        }
        QListWidget* list = f.form->AddressList;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(accessible->role(), QAccessible::List);
        QVERIFY(accessible->state().multiSelectable);

        // The help window may have taken the activation. A widget has the focus just while its
        // window is active, so the main window is brought back and waited for before the focus is
        // tested.
        f.form->Window->activateWindow();
        QVERIFY(WaitActive(f.form->Window));
        f.form->MyIpButton->setFocus();
        AddLines(list, {"203.0.113.9", "203.0.113.10"});
        QCOMPARE(accessible->childCount(), 2);
        // Kept across the change of focus below: its state is read again from the list at each
        // call, first without and then with the focus.
        QAccessibleInterface* line = accessible->child(0);
        QCOMPARE(line->role(), QAccessible::ListItem);
        QCOMPARE(line->text(QAccessible::Name), QStringLiteral("203.0.113.9"));
        QCOMPARE(accessible->indexOfChild(line), 0);
        // Filling the list selects its first line, yet the line does not count as focused, since
        // the button still has the focus.
        QVERIFY(line->state().selected);
        QVERIFY(!line->state().focused);

        list->setFocus();
        WAIT_VERIFY(list->hasFocus());
        QVERIFY(line->state().focused);
        QCOMPARE(accessible->focusChild(), line);
        // Lines follow their rows as the list changes.
        ClearLines(list);
        // The rows behind the earlier interface are gone, so child 0 is asked for anew instead of
        // reusing line.
        AddLine(list, "198.51.100.1");
        QCOMPARE(accessible->child(0)->text(QAccessible::Name), QStringLiteral("198.51.100.1"));
        // One line is left, so the index after it must give null and not an interface to a removed
        // row.
        QCOMPARE(accessible->child(1), nullptr);
    }

    // The platform's default control font everywhere.
    void noFontSet() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        // The search goes through all levels and so takes in inner widgets, such as the list's
        // viewport. It leaves out the window itself, which is added next.
        QList<QWidget*> widgets = f.form->Window->findChildren<QWidget*>();
        widgets << f.form->Window;
        for (const QWidget* widget : widgets) {
            // Qt sets this attribute on a widget given a font of its own; one that merely inherits
            // its font does not have it. The class name tells which widget failed.
            QVERIFY2(!widget->testAttribute(Qt::WA_SetFont), widget->metaObject()->className());
        }
    }

    // The backgrounds, on the default palette. The text colours on it and
    // on others, the window's own colour too, are tst_colours' subject; it
    // reads the list's viewport, so the list's own stays here.
    void colours() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        const QPalette system = QApplication::palette();
        const QColor buttonFace = system.color(QPalette::Button);
        const QColor base = system.color(QPalette::Base);

        QWidget* window = f.form->Window;
        for (const QLabel* label : {f.form->HostLabel, f.form->AddressLabel,
                                    f.form->SecondsCaptionLabel, f.form->ElapsedLabel}) {
            // The label is asked which role it paints its background with, so the check holds
            // whichever role that is.
            QCOMPARE(label->palette().color(label->backgroundRole()), buttonFace);
        }
        // The type is written out because the list mixes QLineEdit and QListWidget pointers, from
        // which no common type can be deduced.
        for (const QWidget* field : std::initializer_list<const QWidget*>{
                 f.form->HostEdit, f.form->AddressEdit, f.form->AddressList}) {
            QCOMPARE(field->palette().color(QPalette::Base), base);
        }
        QCOMPARE(f.form->AddressList->palette().color(QPalette::Text), QColor(8, 0, 0));

        // What is painted: the form's own background between the controls,
        // the fields' and the list's inside them.
        const QImage shot = window->grab().toImage();
        // The picture covers the whole window, menu bar included, so points given from the form's
        // own top edge are shifted by its height.
        const int top = f.MenuBottom();
        QCOMPARE(shot.pixelColor(4, top + 4), buttonFace);
        QCOMPARE(shot.pixelColor(300, top + 150), buttonFace);
        // Four pixels in from the right edge is clear of the frame, and the short start text at
        // the left does not reach it. The list needs no such care: it is empty, so its centre
        // shows plain background.
        QCOMPARE(shot.pixelColor(f.form->HostEdit->geometry().right() - 4,
                                 f.form->HostEdit->geometry().center().y()),
                 base);
        QCOMPARE(shot.pixelColor(f.form->AddressList->geometry().center()), base);
        // Over a label, between its letters' rows: the form's colour.
        QCOMPARE(shot.pixelColor(f.form->ElapsedLabel->geometry().bottomRight()), buttonFace);
    }

    void buttons() {
        MainWindowFixture f;
        for (const QPushButton* button :
             {f.form->HostGoButton, f.form->AddressGoButton, f.form->MyIpButton}) {
            // A default or auto-default button would be pressed by Enter from elsewhere in a
            // dialog, which enterPressesNothing rules out.
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
            QVERIFY(!button->isCheckable());
        }
        QVERIFY(f.Show());
        // Showing in a window must not make any of them a default button.
        for (const QPushButton* button :
             {f.form->HostGoButton, f.form->AddressGoButton, f.form->MyIpButton}) {
            // Checked again because Qt can work out autoDefault from the kind of window a button
            // sits in, and not just from what was set on it.
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
    }

    // A field keeps pasted text up to its first line break, however it
    // comes in; a NUL ends it too, so what is looked up is what shows.
    void paste_data() {
        // Path is the way the text comes in and must be one of the names that paste() tests for;
        // anything else there is treated as the middle button.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        // The field holds "ab" with the caret between the letters, so "order.test" comes out as
        // "aorder.testb", and what follows the line break is gone.
        const QString lf = QStringLiteral("order.test\n");
        QTest::newRow("LF, Ctrl+V") << "Ctrl+V" << lf << "aorder.testb";
        QTest::newRow("CR LF, Ctrl+V") << "Ctrl+V"
                                       << "order.test\r\nnext line"
                                       << "aorder.testb";
        QTest::newRow("CR, Ctrl+V") << "Ctrl+V"
                                    << "order.test\rnext"
                                    << "aorder.testb";
        // Characters other than CR and LF at which the text has to end as well, among them the
        // Unicode line and paragraph separators.
        const std::pair<const char*, char16_t> separators[] = {
            {"VT", u'\v'},     {"FF", u'\f'},     {"NEL", u'\u0085'},
            {"LS", u'\u2028'}, {"PS", u'\u2029'}, {"NUL", u'\0'}};
        // The text is put together as a QString because a plain C string would stop at the NUL and
        // lose the "next" behind it.
        for (const auto& [name, separator] : separators) {
            QTest::addRow("%s, Ctrl+V", name)
                << "Ctrl+V" << QStringLiteral("order.test") + QChar(separator) + "next"
                << "aorder.testb";
        }
        QTest::newRow("one line, Ctrl+V") << "Ctrl+V"
                                          << "order.test"
                                          << "aorder.testb";
        // Nothing stands before the break, so nothing is inserted: the text stays "ab" and the
        // caret at 1.
        QTest::newRow("line break first") << "Ctrl+V"
                                          << "\nnext"
                                          << "ab";
        // The cut is at the line break alone; spaces around the name are not trimmed.
        QTest::newRow("spaces kept") << "Ctrl+V"
                                     << " order.test \n"
                                     << "a order.test b";
        for (const char* path : {"Shift+Insert", "context menu", "drop", "input method"}) {
            QTest::addRow("LF, %s", path) << path << lf << "aorder.testb";
            QTest::addRow("CR LF, %s", path) << path << "order.test\r\n"
                                             << "aorder.testb";
            // The length is given because the text would otherwise end at its NUL: ten characters
            // of "order.test", the NUL and the x make 12.
            QTest::addRow("NUL, %s", path)
                << path << QString::fromUtf16(u"order.test\0x", 12) << "aorder.testb";
        }
        // Not every platform has a primary selection for the middle button to paste, so the row
        // exists just where there is one.
        if (QGuiApplication::clipboard()->supportsSelection()) {
            QTest::newRow("LF, middle button") << "middle button" << lf << "aorder.testb";
        }
    }

    void paste() {
        QFETCH(QString, path);
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        MainWindowFixture f;
        QVERIFY(f.Show());
        QLineEdit* edit = f.form->HostEdit;
        // setText also clears the undo history, so the undo at the end can take back nothing but
        // the paste.
        edit->setText(QStringLiteral("ab"));
        edit->setFocus();
        // With text on both sides of the caret, the test shows that the paste goes in at the caret
        // and that the "b" behind it survives.
        edit->setCursorPosition(1);
        QGuiApplication::clipboard()->setText(clipboard);
        // Makes sure that the clipboard hands back the separators and the NUL unchanged, so a
        // failure further down is the field's and not the clipboard's.
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        if (path == QLatin1String("Ctrl+V")) {
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (path == QLatin1String("Shift+Insert")) {
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (path == QLatin1String("context menu")) {
            // The right button opens it, as for the user.
            QTest::mouseClick(edit, Qt::RightButton, {}, CaretPoint(edit, 1));
            // The menu is looked for only once it is open as the active popup, which may be after
            // the click has returned.
            WAIT_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* paste = nullptr;
            for (QAction* action : menu->actions()) {
                // Qt may put the shortcut behind the caption, so just the start is compared. It is
                // the English caption, so the test needs Qt's own texts untranslated.
                if (action->text().startsWith(QLatin1String("&Paste"))) {
                    paste = action;
                }
            }
            QVERIFY(paste != nullptr && paste->isEnabled());
            paste->trigger();
            // Triggering the action from code leaves the popup open, and it would keep taking the
            // input from the window.
            menu->close();
        } else if (path == QLatin1String("drop")) {
            QMimeData data;
            data.setText(clipboard);
            // Enter, move and drop are sent in the order of a real drag, at the point between "a"
            // and "b". They are handled before sendEvent returns, so the data can live on the
            // stack.
            QDragEnterEvent enter(CaretPoint(edit, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &enter);
            QDragMoveEvent move(CaretPoint(edit, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &move);
            QDropEvent drop(CaretPoint(edit, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &drop);
            QVERIFY(drop.isAccepted());
        } else if (path == QLatin1String("input method")) {
            // A commit string is finished text from an input method; it does not pass through the
            // clipboard.
            QInputMethodEvent commit;
            commit.setCommitString(clipboard);
            QApplication::sendEvent(edit, &commit);
        } else {
            // The middle button pastes the primary selection, which is separate from the clipboard
            // filled above.
            QGuiApplication::clipboard()->setText(clipboard, QClipboard::Selection);
            QTest::mouseClick(edit, Qt::MiddleButton, {}, CaretPoint(edit, 1));
        }
        QCOMPARE(edit->text(), expected);
        // Assistive technology reads the whole of it.
        QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Value), expected);
        // The caret after the pasted line, as after typing it.
        QCOMPARE(edit->cursorPosition(), expected.size() - 1);
        // A paste or a drop can be undone (Qt forgets the history where a
        // text has to be cut after it came in, as from an input method).
        if (path != QLatin1String("input method")) {
            // A single undo has to bring back "ab", so cutting the text and inserting it must
            // count as one step.
            edit->undo();
            QCOMPARE(edit->text(), QStringLiteral("ab"));
        }
    }

    // Assistive technology gives Qt's field a whole new text, also to insert
    // into it: that text ends at its first line break.
    void wholeTextEndsAtItsFirstLineBreak_data() {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<QString>("expected");
        // The "b" is lost here, unlike in a paste: the field is given the whole of "aorder.test",
        // a line break and "nextb", and all from the break on is dropped.
        QTest::newRow("inserted") << true << "aorder.test";
        QTest::newRow("set") << false << "order.test";
    }

    void wholeTextEndsAtItsFirstLineBreak() {
        QFETCH(bool, insert);
        QFETCH(QString, expected);
        MainWindowFixture f;
        QVERIFY(f.Show());
        QLineEdit* edit = f.form->AddressEdit;
        edit->setText(QStringLiteral("ab"));
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit);
        const QString text = QStringLiteral("order.test\nnext");
        if (insert) {
            // Offset 1 is between the two letters, and the caret's own position plays no part.
            field->editableTextInterface()->insertText(1, text);
        } else {
            field->setText(QAccessible::Value, text);
        }
        QCOMPARE(edit->text(), expected);
        // The caret ends up behind the whole text, at 11 for the inserted case and 10 for the set
        // one.
        QCOMPARE(edit->cursorPosition(), expected.size());
    }

    // What the program writes into a field shows from its beginning.
    void writtenTextShowsItsStart_data() {
        QTest::addColumn<QString>("written");
        QTest::newRow("forward answer") << "AddressEdit";
        QTest::newRow("reverse answer") << "HostEdit";
        QTest::newRow("long text") << "long";
    }

    void writtenTextShowsItsStart() {
        QFETCH(QString, written);
        MainWindowFixture f;
        QVERIFY(f.Show());
        QLineEdit* edit = nullptr;
        QString start;
        if (written == QLatin1String("AddressEdit")) {
            // "localhost" is answered from /etc/hosts.
            f.form->AddressEdit->setText(QStringLiteral("192.0.2.1"));
            // Puts the caret at the end, so that finding it at 0 later is the work of the written
            // answer.
            f.form->AddressEdit->end(false);
            QTest::mouseClick(f.form->HostGoButton, Qt::LeftButton);
            edit = f.form->AddressEdit;
            QCOMPARE(edit->text(), QStringLiteral("127.0.0.1"));
        } else if (written == QLatin1String("HostEdit")) {
            f.form->HostEdit->end(false);
            QTest::mouseClick(f.form->AddressGoButton, Qt::LeftButton);
            edit = f.form->HostEdit;
            QVERIFY(!edit->text().isEmpty());
        } else {
            // A reverse answer far wider than the field.
            std::string name;
            // Each round adds 33 characters, 264 in all.
            for (int i = 0; i < 8; ++i) {
                name += "host-" + std::to_string(i) + ".branch-office.example.org.";
            }
            edit = f.form->HostEdit;
            SetText(edit, name);
            // The first 24 characters, "host-0.branch-office.exa". Only this row sets start, and
            // the comparison of pictures below runs only if it is set.
            start = QString::fromStdString(name.substr(0, 24));
        }
        QCOMPARE(edit->cursorPosition(), 0);
        QVERIFY(!edit->hasSelectedText());
        if (!start.isEmpty()) {
            // It looks as a field holding only its start does, left half.
            QLineEdit* reference = NewEditField(f.form->Window);
            // The same place, size and parent give both fields the same look, so a difference in
            // the pictures comes from the text shown. The window owns the reference field.
            reference->setGeometry(edit->geometry());
            reference->setText(start);
            // setText leaves the caret at the end, from where a field may be scrolled; the
            // reference has to show its beginning.
            reference->setCursorPosition(0);
            reference->show();
            // Further right the two may differ, since the long name goes on where the reference
            // text has ended.
            const QRect left(0, 0, edit->width() / 2, edit->height());
            QCOMPARE(edit->grab(left).toImage(), reference->grab(left).toImage());
        }
    }

    // Assistive technology presses a button as a click does: the focus
    // moves to it first, then its handler runs.
    void accessiblePressTakesTheFocus_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("HostGoButton") << "HostGoButton";
        QTest::newRow("AddressGoButton") << "AddressGoButton";
        QTest::newRow("MyIpButton") << "MyIpButton";
    }

    void accessiblePressTakesTheFocus() {
        QFETCH(QString, button);
        MainWindowFixture f;
        QVERIFY(f.Show());
        // The focus starts on HostGoButton, so it is moved to a field first; otherwise that
        // button's row would not show that the press moves it.
        f.form->AddressEdit->setFocus();
        auto* target = qobject_cast<QAbstractButton*>(f.Control(button));
        QWidget* focusedInHandler = nullptr;
        // Records the focus at the moment of the click. Looking just afterwards could not tell a
        // focus that moved before the handler from one that moved later.
        connect(target, &QAbstractButton::clicked, this,
                [&focusedInHandler] { focusedInHandler = QApplication::focusWidget(); });
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(target);
        QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        // The click may come only after doAction has returned, so the recorded widget is waited
        // for.
        WAIT_VERIFY(focusedInHandler != nullptr);
        QCOMPARE(focusedInHandler, target);
        QCOMPARE(QApplication::focusWidget(), target);
    }

    // "HELP" stays a command on the bar at any width, never folded into an
    // overflow button; a click on what shows of it opens a help window.
    void helpStaysOnTheBar_data() {
        // A width of 0 means that the window keeps the size it was built with.
        QTest::addColumn<int>("width");
        QTest::newRow("40 px") << 40;
        QTest::newRow("100 px") << 100;
        QTest::newRow("as built") << 0;
    }

    void helpStaysOnTheBar() {
        QFETCH(int, width);
        MainWindowFixture f;
        QVERIFY(f.Show());
        QWidget* window = f.form->Window;
        if (width > 0) {
            window->resize(width, window->height());
            WAIT_COMPARE(window->width(), width);
        }
        // Lets the bar lay itself out for the new width before its item is measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QMenuBar* menu = f.form->MainMenu;
        QAction* help = menu->actions().constFirst();
        const QRect item = menu->actionGeometry(help);
        QVERIFY(item.isValid());
        // The bar has to hold the whole item, even where the window shows just a part of it; for
        // the window itself, a visible left edge is enough.
        QVERIFY(menu->rect().contains(item));
        QCOMPARE(menu->x(), 0);
        QVERIFY(item.left() < window->width());
        // The overflow button is a QToolButton that Qt's menu bar keeps as a child; it may be
        // missing or hidden, but not on view.
        const auto* extension = menu->findChild<QToolButton*>();
        QVERIFY(extension == nullptr || !extension->isVisible());
        // The click stays within the visible part: with the item's centre at 30 in a window 40
        // wide, it goes to x = 20.
        QTest::mouseClick(
            menu, Qt::LeftButton, {},
            QPoint(std::min(item.center().x(), window->width() / 2), item.center().y()));
        WAIT_COMPARE(f.HelpWindows().size(), 1);
    }

    void list() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        QListWidget* list = f.form->AddressList;
        QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        QVERIFY(!list->isSortingEnabled());
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

        // Lines stay in the order added; the scroll bar shows only while
        // they do not fit, and the list keeps its height.
        for (const char* line : {"203.0.113.9", "192.0.2.1", "198.51.100.5"}) {
            AddLine(list, line);
        }
        QCOMPARE(list->item(0)->text(), QStringLiteral("203.0.113.9"));
        QCOMPARE(list->item(2)->text(), QStringLiteral("198.51.100.5"));
        // The scroll bar is updated by posted events. That it stays hidden cannot be waited for,
        // so the queue is emptied before looking.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!list->verticalScrollBar()->isVisible());
        for (int i = 10; i < 20; ++i) {
            AddLine(list, "203.0.113." + std::to_string(i));
        }
        WAIT_VERIFY(list->verticalScrollBar()->isVisible());
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        QCOMPARE(list->size(), MainWindowFixture::PlaceOf("AddressList").size());
        ClearLines(list);
        // The bar has to go away again when the lines do, not just stay hidden until first needed.
        WAIT_VERIFY(!list->verticalScrollBar()->isVisible());
    }
};

// Supplies main() with a QApplication, which widgets need, and runs the slots. The moc output is
// included after the class because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(TestMainForm)
#include "tst_main_form.moc"

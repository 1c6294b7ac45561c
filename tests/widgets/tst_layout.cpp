// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: both windows' layout with the desktop's default font from the
// reference size up: the reference font keeps every pixel, a larger one
// grows the whole layout so that no text collides with another control or
// is cut.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QtTest>

#include "controls.h"
#include "form_look.h"
#include "layout_scale.h"
#include "main_window_fixture.h"

namespace {

struct Placed {
    QString name;
    QWidget* widget;
    QRect pixels;  // of the reference font; a label's size is its text's
};

QList<Placed> Controls(const MainWindowFixture& f) {
    QList<Placed> controls;
    for (const FixturePlace& place : FixtureControlsOf("MainWindow")) {
        const QString name = QString::fromStdString(place.name);
        controls.append({name, f.Control(name), MainWindowFixture::PlaceOf(place.name)});
    }
    return controls;
}

// Where a control draws its text, in the window's coordinates: a label is
// its text; a button centres it in its contents; a field centres one line
// in its contents less Qt's margins of 2 and 1 pixels.
QRect TextRect(QWidget* widget) {
    const QFontMetrics metrics(widget->font());
    if (qobject_cast<const QLabel*>(widget) != nullptr) {
        return widget->geometry();
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QRect text(QPoint(), QSize(metrics.horizontalAdvance(button->text()), metrics.height()));
        text.moveCenter(contents.center());
        return text.translated(button->pos());
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QRect contents =
            edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QRect line = contents.adjusted(2, 1, -2, -1);
        const int top = line.top() + (line.height() - metrics.height() + 1) / 2;
        return QRect(line.left(), top, metrics.horizontalAdvance(edit->text()), metrics.height())
            .translated(edit->pos());
    }
    return {};
}

// The inside of a field, where its text may go.
QRect Inside(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        return edit->style()
            ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
            .translated(edit->pos());
    }
    return widget->geometry();
}

// Sets the desktop's default font for one test, as a desktop does before
// the program builds its windows.
class FontScope {
public:
    explicit FontScope(const QFont& font) : saved_(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~FontScope() { QApplication::setFont(saved_); }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    QFont saved_;
};

}  // namespace

class TestLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fonts_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        const auto sweep = [](const char* family, int from, int to) {
            for (int points = from; points <= to; ++points) {
                QTest::addRow("%s %d", family, points) << QString::fromLatin1(family) << points;
            }
        };
        sweep("DejaVu Sans", 9, 16);
        sweep("Noto Sans", 9, 14);
        sweep("Cantarell", 11, 14);
    }

    void fonts() {
        QFETCH(QString, family);
        QFETCH(int, points);
        const QFont font(family, points);
        if (QFontInfo(font).family() != family) {
            QSKIP(qPrintable(family + " is not installed (scripts/install-deps installs it)"));
        }
        const FontScope scope(font);
        MainWindowFixture f;
        QVERIFY(f.Show());
        QWidget* window = f.form->Window;
        QCOMPARE(QFontInfo(window->font()).family(), family);
        const double scale = LayoutScaleOf(window);
        const auto px = [scale](int pixels) { return Scaled(pixels, scale); };
        qInfo("%s %d pt: layout scale %.3f", qPrintable(family), points, scale);
        if (family == QLatin1String("DejaVu Sans") && points == 9) {
            QCOMPARE(scale, 1.0);
        }
        QVERIFY(scale >= 1.0);

        // Every coordinate grows alike; the window stays where it was put.
        const QRect given = MainWindowFixture::PlaceOf("MainWindow");
        QCOMPARE(window->frameGeometry().topLeft(), given.topLeft());
        QCOMPARE(window->size(), QSize(px(given.width()), px(given.height())));
        const int top = f.MenuBottom();
        for (const Placed& c : Controls(f)) {
            QCOMPARE(c.widget->pos(), QPoint(px(c.pixels.left()), top + px(c.pixels.top())));
            if (c.pixels.width() > 0) {
                QCOMPARE(c.widget->size(), QSize(px(c.pixels.width()), px(c.pixels.height())));
            }
            // Inside the client area, below the menu bar.
            QVERIFY2(QRect(0, top, window->width(), window->height() - top)
                         .contains(c.widget->geometry()),
                     qPrintable(c.name));
        }

        // No text runs into another control, and none is cut.
        const QList<Placed> controls = Controls(f);
        for (const Placed& c : controls) {
            const QRect text = TextRect(c.widget);
            if (text.isNull()) {
                continue;
            }
            QVERIFY2(Inside(c.widget).contains(text), qPrintable(c.name));
            for (const Placed& other : controls) {
                if (other.widget != c.widget) {
                    QVERIFY2(!text.intersects(other.widget->geometry()),
                             qPrintable(QStringLiteral("%1 on %2").arg(c.name, other.name)));
                }
            }
        }
        // Each label ends left of what stands beside it.
        QVERIFY(f.form->HostLabel->geometry().right() < f.form->HostEdit->x());
        QVERIFY(f.form->AddressLabel->geometry().right() < f.form->AddressEdit->x());
        QVERIFY(f.form->SecondsCaptionLabel->geometry().right() < f.form->ElapsedLabel->x());

        // The list's lines, each inside its lines area.
        QListWidget* list = f.form->AddressList;
        for (const char* line : {"203.0.113.9", "198.51.100.255", "255.255.255.255"}) {
            AddLine(list, line);
        }
        const QFontMetrics listMetrics(list->font());
        for (int row = 0; row < list->count(); ++row) {
            const QRect line = list->visualItemRect(list->item(row));
            QVERIFY(list->viewport()->rect().contains(line));
            QVERIFY(line.height() >= listMetrics.height());
            QVERIFY(line.width() >= listMetrics.horizontalAdvance(list->item(row)->text()));
        }

        // "HELP" on the bar, inside it.
        QMenuBar* menu = f.form->MainMenu;
        QVERIFY(menu->rect().contains(menu->actionGeometry(menu->actions().constFirst())));

        // The help window: all its lines inside the text box.
        f.ChooseHelp();
        QWidget* help = f.HelpWindows().constFirst();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const QRect helpGiven = MainWindowFixture::PlaceOf("HelpWindow");
        QCOMPARE(help->frameGeometry().topLeft(), helpGiven.topLeft());
        QCOMPARE(help->size(), QSize(px(helpGiven.width()), px(helpGiven.height())));
        auto* memo = help->findChild<QPlainTextEdit*>();
        const QRect memoGiven = MainWindowFixture::PlaceOf("HelpMemo");
        QCOMPARE(memo->geometry(), QRect(px(memoGiven.left()), px(memoGiven.top()),
                                         px(memoGiven.width()), px(memoGiven.height())));
        const QRect viewport = memo->viewport()->rect();
        int displayLines = 0;
        QTextBlock block = memo->document()->firstBlock();
        for (int number = 1; number <= 18; ++number, block = block.next()) {
            QVERIFY(block.isValid());
            const QTextLayout* layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i, ++displayLines) {
                QTextCursor cursor(block);
                cursor.setPosition(block.position() + layout->lineAt(i).textStart());
                const QRect caret = memo->cursorRect(cursor);
                QVERIFY2(viewport.contains(caret),
                         qPrintable(QStringLiteral("line %1, display line %2 at %3..%4 of %5")
                                        .arg(number)
                                        .arg(i + 1)
                                        .arg(caret.top())
                                        .arg(caret.bottom())
                                        .arg(viewport.height())));
                QVERIFY(layout->lineAt(i).naturalTextWidth() <= viewport.width());
            }
        }
        qInfo("  help: %d display lines in a box of %d x %d", displayLines, memo->width(),
              memo->height());
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"

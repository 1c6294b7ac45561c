// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: text colours of both windows on light and dark palettes: the
// fixed near-black where it reads, the palette's own colour where it does
// not, chosen again when the desktop switches schemes while the program runs.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include "controls.h"
#include "form_look.h"
#include "main_window_fixture.h"
#include "wait_until.h"

namespace {

// Checks that text and frames stay readable on light, dark and awkward palettes. The helpers build
// the palettes and read colours out of grabbed images; PaletteScope puts a palette on the whole
// application and takes it off again. The tests first try ContrastRatio, TextColourOn and
// FrameColourOn on plain values, then open both windows on each named palette and compare the
// colours chosen with the pixels painted. The palette is set before the fixture builds the
// windows; the last test also switches it under open ones. kFixed is the near-black expected
// wherever it reaches 4.5:1.
const QColor kFixed(8, 0, 0);

// The colours of a palette, every group alike, in QPalette::ColorRole order
// as qt6ct's scheme files list them.
QPalette PaletteOf(const QStringList& colours) {
    QPalette palette;
    for (int role = 0; role < colours.size(); ++role) {
        // The position in the list is the role: entry 0 is WindowText, 1 Button, 9 Base, 10
        // Window, 12 Highlight. Roles past the end of the list keep what the default-constructed
        // palette gives them.
        palette.setColor(QPalette::ColorRole(role), QColor(colours.at(role)));
    }
    return palette;
}

// /usr/share/qt6ct/colors/darker.conf, its active colours.
QPalette Qt6ctDarker() {
    // Twenty entries, so the roles up to ToolTipText are set. Button (#424245) and Window
    // (#222020) differ, which lets the tests tell from which of the two a window's background was
    // taken.
    return PaletteOf({"#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
                      "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
                      "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff"});
}

// KDE Breeze Dark: window, view and button colours of its colour scheme.
QPalette BreezeDark() {
    // Only the roles named below change; the others, among them Highlight and HighlightedText,
    // stay those of the style's standard palette.
    QPalette palette = QApplication::style()->standardPalette();
    const QColor window(49, 54, 59);
    const QColor view(35, 38, 41);
    const QColor text(239, 240, 241);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::Base, view);
    palette.setColor(QPalette::AlternateBase, window);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(role, text);
    }
    return palette;
}

// Asks the style rather than QApplication::palette(), so it does not simply hand back the palette
// set on the application at the moment. schemeSwitchedWhileRunning() relies on this when it
// switches back.
QPalette Light() {
    return QApplication::style()->standardPalette();
}

// A high-contrast scheme: white on black, the selection in cyan.
QPalette BlackHighContrast() {
    QPalette palette = QApplication::style()->standardPalette();
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::AlternateBase}) {
        palette.setColor(role, Qt::black);
    }
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::BrightText}) {
        palette.setColor(role, Qt::white);
    }
    // The selection turns the contrast round: black on a light cyan, where the white of the other
    // texts would not read.
    palette.setColor(QPalette::Highlight, QColor(0x1a, 0xeb, 0xff));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

// Every colour mid grey, the text colours white, which reads on it at 4.48:1
// only: the near-black reads at 4.63:1.
QPalette MidGrey() {
    QPalette palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        palette.setColor(QPalette::ColorRole(role), QColor(0x77, 0x77, 0x77));
    }
    // Has to come after the loop above, which writes each role, these included.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::BrightText,
          QPalette::HighlightedText, QPalette::ToolTipText}) {
        palette.setColor(role, Qt::white);
    }
    return palette;
}

// Every text in the colour of what it stands on.
QPalette TextOnItsBackground(const QColor& colour) {
    // Text and background are 1:1 in each pair, so the palette's own text colour is of no use and
    // another has to be found: the near-black on #d4d0c8, white on #303030, where the near-black
    // gets only about 1.6:1.
    QPalette palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        palette.setColor(QPalette::ColorRole(role), colour);
    }
    return palette;
}

// Turns the name in a row of windows_data() into its palette. Names must match to the letter; any
// other, "light" among them, falls through to Light().
QPalette NamedPalette(const QString& name) {
    if (name == QLatin1String("qt6ct darker")) {
        return Qt6ctDarker();
    }
    if (name == QLatin1String("Breeze Dark")) {
        return BreezeDark();
    }
    if (name == QLatin1String("black high contrast")) {
        return BlackHighContrast();
    }
    if (name == QLatin1String("mid grey")) {
        return MidGrey();
    }
    if (name == QLatin1String("text as background, light")) {
        return TextOnItsBackground(QColor(0xd4, 0xd0, 0xc8));
    }
    if (name == QLatin1String("text as background, dark")) {
        return TextOnItsBackground(QColor(0x30, 0x30, 0x30));
    }
    return Light();
}

// Text and background of a control as it paints them.
struct Painted {
    QString control;
    // For the list and the help text this is the viewport, which paints the text, not the widget
    // around it.
    QWidget* widget;
    // Both roles are looked up in the widget's own palette, which can differ from the
    // application's.
    QPalette::ColorRole text;
    QPalette::ColorRole background;
};

// The colour among the pixels that stands out most from the background:
// the core of the glyphs' strokes.
QColor InkOf(const QImage& image, const QColor& background) {
    // Starting from the background at 1:1 means that an area with nothing painted in it returns
    // the background and fails the callers' 4.5:1 checks. Smoothed edges are mixtures of text and
    // background and rank below the full text colour. A frame or a caret in the area could be
    // taken for ink, so the callers cut those off first.
    QColor ink = background;
    double best = 1.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const double ratio = ContrastRatio(pixel, background);
            if (ratio > best) {
                best = ratio;
                ink = pixel;
            }
        }
    }
    return ink;
}

// In a line of text the glyphs cover less than the space around them, so the most frequent colour
// is the background. Equal counts are settled by the hash's order, which is not fixed; an empty
// image gives black.
QColor MostFrequent(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb most = 0;
    int count = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > count) {
            count = it.value();
            most = it.key();
        }
    }
    return QColor::fromRgb(most);
}

// Sets the application's palette for as long as the object lives. QVERIFY and QCOMPARE return from
// the test function on failure, so only a destructor restores the palette on each way out and
// keeps it from the next row. Declare it before the MainWindowFixture: it is then destroyed after
// the fixture, and the restored palette does not reach the fixture's windows while they are still
// in use.
class PaletteScope {
public:
    explicit PaletteScope(const QPalette& palette) : saved_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~PaletteScope() { QApplication::setPalette(saved_); }
    // A copy would restore the palette a second time, at the end of its own life.
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

private:
    QPalette saved_;
};

}  // namespace

// Each function ending in _data fills a table for the test of the same name, which Qt Test runs
// once per row. QFETCH finds a column by the name given to addColumn, and the types have to agree.
class TestColours : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void contrastRatio_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        // It does not matter which colour is in front: both orders of black and white give 21, the
        // largest ratio there is. Equal colours give the smallest, 1.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("same colour") << QColor(66, 66, 69) << QColor(66, 66, 69) << 1.0;
        QTest::newRow("near-black on white") << kFixed << QColor(Qt::white) << 20.785;
        QTest::newRow("near-black on darker's button")
            << kFixed << QColor(0x42, 0x42, 0x45) << 2.075;
        QTest::newRow("white on mid grey") << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << 4.54;
    }

    void contrastRatio() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        // The expected values are rounded, hence the tolerance: white on #767676 comes to about
        // 4.542, against 4.54 in its row.
        QVERIFY2(std::abs(ContrastRatio(a, b) - ratio) < 0.005,
                 qPrintable(QString::number(ContrastRatio(a, b))));
    }

    void textColourOn_data() {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("paletteText");
        QTest::addColumn<QColor>("expected");
        const QColor breeze(239, 240, 241);
        const QColor white(Qt::white);
        QTest::newRow("white") << white << breeze << kFixed;
        QTest::newRow("Fusion's button face") << QColor(0xef, 0xef, 0xef) << breeze << kFixed;
        // Around 4.5: 4.51 and 4.45.
        QTest::newRow("#757575") << QColor(0x75, 0x75, 0x75) << white << kFixed;
        // One step darker than the row above, the near-black falls just short and white, at
        // 4.67:1, takes over. The two rows enclose the limit of 4.5:1.
        QTest::newRow("#747474") << QColor(0x74, 0x74, 0x74) << white << white;
        QTest::newRow("qt6ct darker, button") << QColor(0x42, 0x42, 0x45) << breeze << breeze;
        QTest::newRow("qt6ct darker, base") << QColor(0x3d, 0x3d, 0x3d) << breeze << breeze;
        QTest::newRow("Breeze Dark, window") << QColor(49, 54, 59) << breeze << breeze;
        QTest::newRow("Breeze Dark, view") << QColor(35, 38, 41) << breeze << breeze;
        QTest::newRow("black") << QColor(Qt::black) << breeze << breeze;
        // Where neither the near-black nor the palette's own reads.
        QTest::newRow("#747474, palette text 4.09:1")
            << QColor(0x74, 0x74, 0x74) << breeze << white;
        QTest::newRow("dark grey, its own text")
            << QColor(0x30, 0x30, 0x30) << QColor(0x30, 0x30, 0x30) << white;
    }

    void textColourOn() {
        QFETCH(QColor, background);
        QFETCH(QColor, paletteText);
        QFETCH(QColor, expected);
        // The rows pin down the order of choice: the near-black if it reaches 4.5:1, then the
        // palette's text, then white. On #757575 the palette's white has 4.61:1 and would read
        // too, yet the near-black with its 4.51:1 is expected.
        QCOMPARE(TextColourOn(background, paletteText), expected);
    }

    void frameColourOn_data() {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        QTest::newRow("Fusion's light window") << QColor(0xef, 0xef, 0xef) << kFixed;
        QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("qt6ct darker") << QColor(0x42, 0x42, 0x45) << QColor(Qt::white);
        QTest::newRow("white") << QColor(Qt::white) << kFixed;
    }

    // The style's shade where it stands out 3:1, otherwise the least step
    // towards the text colour that does.
    void frameColourOn() {
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        // darker(140) divides the brightness by 1.4. White becomes about #b6b6b6, only some 2:1
        // against white, and black stays black at 1:1, so those rows need a frame colour.
        const QColor shade = window.darker(140);
        const QColor frame = FrameColourOn(window, shade, text);
        // An invalid colour is the answer that the shade serves as it is.
        if (ContrastRatio(shade, window) >= 3.0) {
            QVERIFY(!frame.isValid());
            return;
        }
        QVERIFY(frame.isValid());
        QVERIFY2(ContrastRatio(frame, window) >= 3.0, qPrintable(frame.name()));
        // The upper bound is what tests for the least step: the text colour itself would pass the
        // check above as well, with 20.8:1 on white.
        QVERIFY2(ContrastRatio(frame, window) < 3.3, qPrintable(frame.name()));
        // Given its own result as the shade, the function has nothing left to improve and must
        // return the invalid colour.
        QVERIFY(FrameColourOn(window, frame, text) == QColor());
    }

    // Each control of both windows on each palette: which colour its text
    // gets, and that what it paints reads.
    void windows_data() {
        QTest::addColumn<QString>("palette");
        // The text colour of labels and fields: the fixed near-black, the
        // palette's own, or white where neither reads.
        QTest::addColumn<QString>("text");
        // windows() compares these words: "fixed" and "own" by name, anything else counts as
        // white. Mid grey expects "fixed" although its own text is white, because 4.48:1 is just
        // under the limit.
        QTest::newRow("light") << "light"
                               << "fixed";
        QTest::newRow("qt6ct darker") << "qt6ct darker"
                                      << "own";
        QTest::newRow("Breeze Dark") << "Breeze Dark"
                                     << "own";
        QTest::newRow("black high contrast") << "black high contrast"
                                             << "own";
        QTest::newRow("mid grey") << "mid grey"
                                  << "fixed";
        QTest::newRow("text as background, light") << "text as background, light"
                                                   << "fixed";
        QTest::newRow("text as background, dark") << "text as background, dark"
                                                  << "white";
    }

    void windows() {
        QFETCH(QString, palette);
        QFETCH(QString, text);
        const bool fixed = text == QLatin1String("fixed");
        const PaletteScope scope(NamedPalette(palette));
        // Read after the scope has set it: the expectations below come from this palette, the
        // results from the widgets' own.
        const QPalette system = QApplication::palette();
        MainWindowFixture f;
        QVERIFY(f.Show());
        // The second line unselected: the first shows the selection's colours.
        AddLine(f.form->AddressList, "203.0.113.9");
        AddLine(f.form->AddressList, "203.0.113.10");
        QListWidget* list = f.form->AddressList;
        f.ChooseHelp();
        QWidget* help = f.HelpWindows().constFirst();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const QPlainTextEdit* memo = help->findChild<QPlainTextEdit*>();

        // Both windows are filled with the system's Button colour, not its Window colour: on qt6ct
        // darker that means #424245 and not #222020.
        QCOMPARE(f.form->Window->palette().color(QPalette::Window), system.color(QPalette::Button));
        QCOMPARE(help->palette().color(help->backgroundRole()), system.color(QPalette::Button));
        const QList<Painted> painted{
            {"HostLabel", f.form->HostLabel, QPalette::WindowText, QPalette::Window},
            {"AddressLabel", f.form->AddressLabel, QPalette::WindowText, QPalette::Window},
            {"SecondsCaptionLabel", f.form->SecondsCaptionLabel, QPalette::WindowText,
             QPalette::Window},
            {"ElapsedLabel", f.form->ElapsedLabel, QPalette::WindowText, QPalette::Window},
            {"HostEdit", f.form->HostEdit, QPalette::Text, QPalette::Base},
            {"AddressEdit", f.form->AddressEdit, QPalette::Text, QPalette::Base},
            {"AddressList", f.form->AddressList->viewport(), QPalette::Text, QPalette::Base},
            {"HelpMemo", memo->viewport(), QPalette::Text, QPalette::Base},
        };
        for (const Painted& p : painted) {
            const QByteArray name = p.control.toLatin1();
            const QColor background = p.widget->palette().color(p.background);
            const QColor colour = p.widget->palette().color(p.text);
            const QPalette::ColorRole own =
                p.text == QPalette::WindowText ? QPalette::WindowText : QPalette::Text;
            // For example kFixed on mid grey, (239, 240, 241) on Breeze Dark, and white on the
            // dark palette whose text equals its background.
            const QColor expected = fixed                          ? kFixed
                                    : text == QLatin1String("own") ? system.color(own)
                                                                   : QColor(Qt::white);
            QVERIFY2(colour == expected, name);
            QVERIFY2(ContrastRatio(colour, background) >= 4.5, name);
            // What is painted: a label whole, inside the frame of a field.
            QRect area = p.widget->rect().adjusted(3, 3, -3, -3);
            if (qobject_cast<const QLabel*>(p.widget) != nullptr) {
                area = p.widget->rect();
            } else if (p.widget == list->viewport()) {
                area = list->visualItemRect(list->item(1));
            } else if (p.widget == memo->viewport()) {
                // Right of the caret, which stands before the first letter.
                area = p.widget->rect().adjusted(12, 3, -3, -3);
            }
            const QImage image = p.widget->grab(area).toImage();
            const QColor ink = InkOf(image, background);
            qInfo("%s: text %s on %s, painted %s, contrast %.2f", name.constData(),
                  qPrintable(colour.name()), qPrintable(background.name()), qPrintable(ink.name()),
                  ContrastRatio(ink, background));
            QVERIFY2(ContrastRatio(ink, background) >= 4.5, name);
            // And in the colour chosen, where a stroke is a pixel wide.
            if (p.widget != f.form->HostLabel) {
                QVERIFY2(ink == colour, name);
            }
        }

        // The selected first line: its text on the selection's colour, with
        // the focus elsewhere and in the list, where the line has the focus
        // rectangle.
        const QColor highlight = list->palette().color(QPalette::Highlight);
        const QColor selectedText = list->palette().color(QPalette::HighlightedText);
        // The pair is the list's, not the application's: on mid grey the application's white on
        // #777777 has 4.48:1 and would fail here.
        QVERIFY(ContrastRatio(selectedText, highlight) >= 4.5);
        // The unfocused pass has to come first, since nothing in the loop takes the focus from the
        // list again.
        for (const bool focused : {false, true}) {
            if (focused) {
                // Over the help window.
                f.form->Window->activateWindow();
                list->setFocus(Qt::OtherFocusReason);
                // Activation goes through the window system and can arrive later, so the focus is
                // waited for rather than checked at once.
                WAIT_VERIFY(list->hasFocus());
            }
            const QRect inside = list->visualItemRect(list->item(0)).adjusted(1, 1, -1, -1);
            const QImage selected = list->viewport()->grab(inside).toImage();
            const QColor ink = InkOf(selected, highlight);
            qInfo("selected line%s: text %s on %s, painted %s on %s, contrast %.2f",
                  focused ? ", focused" : "", qPrintable(selectedText.name()),
                  qPrintable(highlight.name()), qPrintable(ink.name()),
                  qPrintable(MostFrequent(selected).name()), ContrastRatio(ink, highlight));
            // Shows that the line is painted as selected. On any other background the contrast
            // below would be measured against a colour that is not there, and that background
            // could itself be taken for the ink.
            QCOMPARE(MostFrequent(selected), highlight);
            QVERIFY2(ContrastRatio(ink, highlight) >= 4.5, qPrintable(ink.name()));
        }
        // The captions the style draws: the buttons' and the menu bar's.
        QMenuBar* bar = f.form->MainMenu;
        const QList<Painted> captions{
            {"HostGoButton", f.form->HostGoButton, QPalette::ButtonText, QPalette::Button},
            {"AddressGoButton", f.form->AddressGoButton, QPalette::ButtonText, QPalette::Button},
            {"MyIpButton", f.form->MyIpButton, QPalette::ButtonText, QPalette::Button},
            {"HELP", bar, QPalette::ButtonText, QPalette::Window},
        };
        for (const Painted& p : captions) {
            const QByteArray name = p.control.toLatin1();
            const QColor background = p.widget->palette().color(p.background);
            // Inside the button's frame; the menu item's own box.
            const QRect area = p.widget == bar ? bar->actionGeometry(bar->actions().constFirst())
                                               : p.widget->rect().adjusted(6, 5, -6, -5);
            const QColor ink = InkOf(p.widget->grab(area).toImage(), background);
            qInfo("%s: caption %s on %s, painted %s, contrast %.2f", name.constData(),
                  qPrintable(p.widget->palette().color(p.text).name()),
                  qPrintable(background.name()), qPrintable(ink.name()),
                  ContrastRatio(ink, background));
            // Unlike for the labels and fields, no exact colour is asked for, only the contrast of
            // what was drawn.
            QVERIFY2(ContrastRatio(ink, background) >= 4.5, name);
        }

        // The frames of the fields, the list, the help text and the buttons
        // against the window around them: a pixel of the left and of the top
        // edge.
        const QColor window = f.form->Window->palette().color(QPalette::Window);
        // The list and the text box themselves this time, not their viewports, because the frame
        // lies outside the viewport.
        const QList<QPair<QByteArray, QWidget*>> framed{
            {"HostEdit", f.form->HostEdit},
            {"AddressEdit", f.form->AddressEdit},
            {"AddressList", list},
            {"HelpMemo", help->findChild<QPlainTextEdit*>()},
            {"HostGoButton", f.form->HostGoButton},
            {"AddressGoButton", f.form->AddressGoButton},
            {"MyIpButton", f.form->MyIpButton},
        };
        for (const auto& [name, widget] : framed) {
            const QImage image = widget->grab().toImage();
            // The middles of the two sides stay clear of rounded corners: in an image of 100 by 20
            // they are (0, 10) and (50, 0). The image is measured, not the widget, because on a
            // scaled screen a grab has more pixels than the widget's size says.
            for (const QPoint edge :
                 {QPoint(0, image.height() / 2), QPoint(image.width() / 2, 0)}) {
                const QColor pixel = image.pixelColor(edge);
                qInfo("%s: frame %s on %s, contrast %.2f", name.constData(),
                      qPrintable(pixel.name()), qPrintable(window.name()),
                      ContrastRatio(pixel, window));
                QVERIFY2(ContrastRatio(pixel, window) >= 3.0, name);
            }
        }
    }

    // The desktop switches schemes while the program runs: light to dark
    // and back, both windows.
    void schemeSwitchedWhileRunning() {
        // Its destructor brings back the palette from before the test, whichever of the switches
        // below came last.
        const PaletteScope scope(Light());
        MainWindowFixture f;
        QVERIFY(f.Show());
        f.ChooseHelp();
        QWidget* help = f.HelpWindows().constFirst();
        // These widgets live through both switches. A colour set on a widget's own palette takes
        // precedence over the application's, so one chosen for the light palette would stay unless
        // it is chosen again.
        const QLabel* label = f.form->SecondsCaptionLabel;
        const QLineEdit* edit = f.form->HostEdit;
        QCOMPARE(label->palette().color(QPalette::WindowText), kFixed);
        QCOMPARE(help->palette().color(QPalette::Text), kFixed);

        QApplication::setPalette(Qt6ctDarker());
        // There is no waiting after setPalette(): no event loop runs before these checks, so the
        // windows must have their new colours by the time it returns.
        QCOMPARE(f.form->Window->palette().color(QPalette::Window), QColor(0x42, 0x42, 0x45));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::white));
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(0x3d, 0x3d, 0x3d));
        QCOMPARE(help->palette().color(QPalette::Text), QColor(Qt::white));
        QCOMPARE(help->palette().color(QPalette::Window), QColor(0x42, 0x42, 0x45));

        QApplication::setPalette(Light());
        // The way back shows that the choice is made from the new palette and does not stick to
        // the white chosen last.
        QCOMPARE(label->palette().color(QPalette::WindowText), kFixed);
        QCOMPARE(edit->palette().color(QPalette::Text), kFixed);
        QCOMPARE(help->palette().color(QPalette::Text), kFixed);
        QCOMPARE(f.form->Window->palette().color(QPalette::Window),
                 Light().color(QPalette::Button));
    }
};

// Supplies main() with the QApplication. The .moc file is included below because the Q_OBJECT
// class is defined in a .cpp file; Qt Test finds the test functions through the meta-object code
// in it.
QTEST_MAIN(TestColours)
#include "tst_colours.moc"

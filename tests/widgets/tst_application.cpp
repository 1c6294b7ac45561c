// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the application object: identity, the event loop that ends with
// the main window, and help windows that hide while it is minimized.
#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "main_window_fixture.h"
#include "wait_until.h"

class TestApplication : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void identity() {
        MainWindowFixture f;
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("quorbel"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.tervalo.Tervalo"));
        // No display name of our own: it would change the captions.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("quorbel"));
        QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
        const QIcon icon = QGuiApplication::windowIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(16, 16)));

        QVERIFY(f.Show());
        f.ChooseHelp();
        QCOMPARE(f.form->Window->windowTitle(), QStringLiteral("Конвертор Tervalo"));
        QCOMPARE(f.HelpWindows().constFirst()->windowTitle(), QStringLiteral("HELP"));
        QVERIFY(!f.form->Window->windowIcon().isNull());
        QVERIFY(!f.HelpWindows().constFirst()->windowIcon().isNull());
    }

    // Closing the main window ends the loop at once and destroys every
    // window, help windows included.
    void closingTheMainWindowEndsTheLoop_data() {
        QTest::addColumn<int>("helpWindows");
        QTest::newRow("no help window") << 0;
        QTest::newRow("three help windows") << 3;
    }

    void closingTheMainWindowEndsTheLoop() {
        QFETCH(int, helpWindows);
        MainWindowFixture f;
        QVERIFY(f.Show());
        for (int i = 0; i < helpWindows; ++i) {
            f.ChooseHelp();
        }
        QList<QObject*> watched{f.form->Window, f.form->AddressList, f.form->MainMenu};
        for (QWidget* help : f.HelpWindows()) {
            watched << help;
        }
        int destroyed = 0;
        for (QObject* object : watched) {
            connect(object, &QObject::destroyed, this, [&destroyed] { ++destroyed; });
        }

        bool hung = false;
        QWidget* window = f.form->Window;
        QTimer::singleShot(0, window, [window] { window->close(); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, this, [&hung] {
            hung = true;
            QCoreApplication::exit(1);
        });
        watchdog.start(5000);
        const int exitCode = f.application->Run();
        QVERIFY(!hung);
        QCOMPARE(exitCode, 0);
        QCOMPARE(destroyed, watched.size());
        QCOMPARE(f.application->MainWindow(), nullptr);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // The event loop's code is what Run() returns, the program's exit code;
    // the windows go all the same.
    void runReturnsTheEventLoopsCode() {
        MainWindowFixture f;
        QTimer::singleShot(0, f.application.get(), [] { QCoreApplication::exit(3); });
        QCOMPARE(f.application->Run(), 3);
        QCOMPARE(f.application->MainWindow(), nullptr);
    }

    // The main window owns the help windows though they have no Qt parent:
    // they go with it however it goes.
    void helpWindowsGoWithTheMainWindow() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        f.ChooseHelp();
        f.ChooseHelp();
        QSignalSpy first(f.HelpWindows().constFirst(), &QObject::destroyed);
        QSignalSpy second(f.HelpWindows().constLast(), &QObject::destroyed);
        delete f.form->Window;
        QCOMPARE(first.count(), 1);
        QCOMPARE(second.count(), 1);
        QVERIFY(f.HelpWindows().isEmpty());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void closingAHelpWindowKeepsRunning() {
        MainWindowFixture f;
        f.ChooseHelp();
        f.ChooseHelp();
        QWidget* window = f.form->Window;
        QWidget* help = f.HelpWindows().constLast();
        bool mainStillThere = false;
        QTimer::singleShot(0, help, [help] { help->close(); });
        QTimer::singleShot(100, window, [&mainStillThere, window] {
            mainStillThere = window->isVisible();
            window->close();
        });
        QCOMPARE(f.application->Run(), 0);
        QVERIFY(mainStillThere);
    }

    // Minimizing the main window takes the help windows with it; restoring
    // brings them back, and the focus back to the control that had it.
    void minimizingHidesHelpWindows() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        f.ChooseHelp();
        f.ChooseHelp();
        const QList<QWidget*> help = f.HelpWindows();
        QVERIFY(WaitActive(help.constLast()));
        f.form->Window->activateWindow();
        QVERIFY(WaitActive(f.form->Window));
        f.form->AddressEdit->setFocus();

        f.form->Window->showMinimized();
        WAIT_VERIFY(f.form->Window->isMinimized());
        for (const QWidget* window : help) {
            WAIT_VERIFY(!window->isVisible());
        }

        f.form->Window->showNormal();
        WAIT_VERIFY(!f.form->Window->isMinimized());
        for (const QWidget* window : help) {
            WAIT_VERIFY(window->isVisible());
            QCOMPARE(window->frameGeometry().topLeft(),
                     MainWindowFixture::PlaceOf("HelpWindow").topLeft());
        }
        QVERIFY(WaitActive(f.form->Window));
        QCOMPARE(QApplication::focusWidget(), f.form->AddressEdit);
    }

    // A help window closed while minimized does not come back.
    void closedWhileMinimizedStaysClosed() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        f.ChooseHelp();
        f.ChooseHelp();
        QWidget* closed = f.HelpWindows().constFirst();
        f.form->Window->showMinimized();
        WAIT_VERIFY(!closed->isVisible());
        QSignalSpy gone(closed, &QObject::destroyed);
        closed->close();
        WAIT_COMPARE(gone.count(), 1);
        f.form->Window->showNormal();
        WAIT_COMPARE(f.HelpWindows().size(), 1);
        WAIT_VERIFY(f.HelpWindows().constFirst()->isVisible());
    }

    // F10 opens the menu bar as Alt does: "HELP" highlighted and the keys
    // on the bar; F10 again or Escape gives the keys back to the control
    // that had them, and Enter chooses the item.
    void f10OpensTheMenuBar_data() {
        QTest::addColumn<int>("leaveKey");
        QTest::newRow("F10 again") << int(Qt::Key_F10);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void f10OpensTheMenuBar() {
        QFETCH(int, leaveKey);
        MainWindowFixture f;
        QVERIFY(f.Show());
        f.form->AddressEdit->setFocus();
        QMenuBar* bar = f.form->MainMenu;
        QAction* help = bar->actions().constFirst();

        const QImage closed = bar->grab().toImage();

        QTest::keyClick(f.form->AddressEdit, Qt::Key_F10);
        QCOMPARE(QApplication::focusWidget(), bar);
        QCOMPARE(bar->activeAction(), help);
        QCOMPARE(f.form->AddressEdit->text(), QStringLiteral("127.0.0.1"));
        // The item shows that the keys are on it.
        QVERIFY(bar->grab().toImage() != closed);

        QTest::keyClick(bar, Qt::Key(leaveKey));
        QCOMPARE(QApplication::focusWidget(), f.form->AddressEdit);
        QCOMPARE(bar->activeAction(), nullptr);
        QVERIFY(f.HelpWindows().isEmpty());
        QCOMPARE(bar->grab().toImage(), closed);

        QTest::keyClick(f.form->AddressEdit, Qt::Key_F10);
        QTest::keyClick(bar, Qt::Key_Return);
        QCOMPARE(f.HelpWindows().size(), 1);
    }

    // Only F10 alone: with a modifier, or in a window without a menu bar, the
    // key goes on to the control.
    void f10WithAModifierOrWithoutABarPasses() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        f.form->HostEdit->setFocus();
        QTest::keyClick(f.form->HostEdit, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), f.form->HostEdit);
        QCOMPARE(f.form->MainMenu->activeAction(), nullptr);

        f.ChooseHelp();
        QWidget* help = f.HelpWindows().constFirst();
        QVERIFY(WaitActive(help));
        QWidget* memo = QApplication::focusWidget();
        QTest::keyClick(memo, Qt::Key_F10);
        QCOMPARE(QApplication::focusWidget(), memo);
        QCOMPARE(f.form->MainMenu->activeAction(), nullptr);
    }
};

QTEST_MAIN(TestApplication)
#include "tst_application.moc"

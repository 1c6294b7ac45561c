// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: a whole session in one process, ended as the user ends it. Under
// the sanitizer build LeakSanitizer checks at exit that nothing of it is left.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "main_window_fixture.h"
#include "wait_until.h"

class TestSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyActionThenClose() {
        MainWindowFixture f;
        QVERIFY(f.Show());
        MainForm& form = *f.form;

        for (int round = 0; round < 3; ++round) {
            QTest::mouseClick(form.HostGoButton, Qt::LeftButton);
            QTest::mouseClick(form.AddressGoButton, Qt::LeftButton);
        }
        // Only answers this computer gives itself: nothing here may reach DNS.
        form.HostEdit->clear();
        QTest::mouseClick(form.HostGoButton, Qt::LeftButton);
        QTest::keyClicks(form.HostEdit, "MY IP");
        QTest::mouseClick(form.HostGoButton, Qt::LeftButton);

        QTest::mouseClick(form.MyIpButton, Qt::LeftButton);
        QTest::mouseClick(form.MyIpButton, Qt::LeftButton);
        QVERIFY(form.AddressList->count() > 0);
        QListWidget* list = form.AddressList;
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, f.LinePoint(0));
        QTest::mouseDClick(list->viewport(), Qt::RightButton, {}, f.LinePoint(0));
        QCOMPARE(QGuiApplication::clipboard()->text(), list->item(0)->text());

        for (int i = 0; i < 4; ++i) {
            f.ChooseHelp();
        }
        WAIT_COMPARE(f.HelpWindows().size(), 4);
        f.HelpWindows().constFirst()->close();
        WAIT_COMPARE(f.HelpWindows().size(), 3);

        // The rest goes with the main window, as when the user closes it.
        QWidget* window = form.Window;
        QTimer::singleShot(0, window, [window] { window->close(); });
        QCOMPARE(f.application->Run(), 0);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"

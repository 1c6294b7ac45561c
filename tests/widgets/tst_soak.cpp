// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: every action many times over in one process, and what stays
// behind: no help window left alive, none whose destruction was missed, and
// a heap in use and a resident set that do not grow with the rounds.
// TERVALO_SOAK_SCALE (1 unless set) multiplies the rounds, for a longer
// soak by hand.
#include <malloc.h>

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <QtTest>
#include <fstream>
#include <string>

#include "controls.h"
#include "main_window_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define TERVALO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TERVALO_ASAN 1
#endif
#endif
#ifdef TERVALO_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace {

// Bytes the program holds from the allocator: freed blocks that malloc
// keeps for reuse do not count, so a step in the first rounds (caches,
// the allocator's own arenas) shows once, a leak in every round.
long long HeapInUse() {
#ifdef TERVALO_ASAN
    // The sanitizer's allocator keeps freed blocks in quarantine: only its
    // own count of live bytes means anything here.
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

// VmRSS of /proc/self/status, in KiB; -1 where it cannot be read.
long ResidentKib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// Top-level windows of no parent besides the main window: help windows
// have no Qt parent, so a help window not destroyed is one of these.
int WindowsBesides(const QWidget* main) {
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget != main && widget->parentWidget() == nullptr ? 1 : 0;
    }
    return count;
}

QtMessageHandler passOn = nullptr;

// The offscreen platform says so for every help window raised.
void QuietAboutRaise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message != QLatin1String("This plugin does not support raise()")) {
        passOn(type, context, message);
    }
}

int Scale() {
    const int scale = qEnvironmentVariableIntValue("TERVALO_SOAK_SCALE");
    return scale > 0 ? scale : 1;
}

}  // namespace

class TestSoak : public QObject {
    Q_OBJECT

private:
    int helpOpened_ = 0;
    int helpDestroyed_ = 0;

    // Opens one help window through the menu handler, lets it paint, closes
    // it and lets its deferred deletion run.
    bool OpenAndCloseHelp(const MainWindowFixture& f) {
        HelpMenuClick(f.form, f.form->MainMenu);
        const QList<QWidget*> owned = f.HelpWindows();
        if (owned.isEmpty()) {
            return false;
        }
        ++helpOpened_;
        connect(owned.constLast(), &QObject::destroyed, this, [this] { ++helpDestroyed_; });
        QApplication::processEvents();
        owned.constLast()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }

    bool Rounds(const MainWindowFixture& f, int lookups, int myIpRuns, int helpWindows) {
        for (int i = 0; i < lookups; ++i) {
            HostToAddressClick(f.form, f.form->HostGoButton);
            AddressToHostClick(f.form, f.form->AddressGoButton);
            QApplication::processEvents();
        }
        for (int i = 0; i < myIpRuns; ++i) {
            MyIpClick(f.form, f.form->MyIpButton);
            QApplication::processEvents();
        }
        for (int i = 0; i < helpWindows; ++i) {
            if (!OpenAndCloseHelp(f)) {
                return false;
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        return true;
    }

private Q_SLOTS:
    void initTestCase() { passOn = qInstallMessageHandler(QuietAboutRaise); }

    void everyActionAgainAndAgain() {
        const int lookups = 5000 * Scale();
        const int myIpRuns = 500 * Scale();
        const int helpWindows = 500 * Scale();
        MainWindowFixture f;
        QVERIFY(f.Show());
        // "localhost" and 127.0.0.1 are answered from the hosts file.
        SetText(f.form->HostEdit, "localhost");
        SetText(f.form->AddressEdit, "127.0.0.1");

        // One of each first: what fills once (fonts, the resolver's
        // configuration, the style's pixmaps) is no growth.
        QVERIFY(Rounds(f, 1, 1, 1));
        helpOpened_ = helpDestroyed_ = 0;
        const long residentBefore = ResidentKib();
        // In two halves: a step (an arena malloc keeps) shows in the first
        // only, a leak in both.
        QVERIFY(Rounds(f, lookups / 2, myIpRuns / 2, helpWindows / 2));
        const long long heapHalf = HeapInUse();
        QVERIFY(Rounds(f, lookups - lookups / 2, myIpRuns - myIpRuns / 2,
                       helpWindows - helpWindows / 2));
        const long long heapGrowth = HeapInUse() - heapHalf;
        const long residentGrowth = ResidentKib() - residentBefore;
        qInfo(
            "%d forward and %d reverse lookups, %d MY IP runs, %d help windows: heap in use "
            "%+lld bytes over the second half, resident set %+ld KiB over both",
            lookups, lookups, myIpRuns, helpWindows, heapGrowth, residentGrowth);

        QCOMPARE(helpOpened_, helpWindows);
        QCOMPARE(helpDestroyed_, helpWindows);
        QCOMPARE(f.HelpWindows().size(), 0);
        QCOMPARE(WindowsBesides(f.form->Window), 0);
        // A help window's record and text alone are larger than this; a
        // lookup's strings, a few hundred times over.
        QVERIFY2(heapGrowth < 64 * 1024, qPrintable(QString::number(heapGrowth)));
#ifndef TERVALO_ASAN
        // The quarantine of freed blocks grows the sanitizer build's.
        QVERIFY2(residentGrowth < 1024, qPrintable(QString::number(residentGrowth)));
#endif
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"

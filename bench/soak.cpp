// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Runs every action many times in one process and reports what stays behind:
// the growth of the resident set and of the heap in use, the help windows
// still alive and the help windows whose record was not released.
//
//   soak [lookups] [my_ip_runs] [help_windows]
#include <malloc.h>

#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "application.h"
#include "controls.h"
#include "main_form.h"

namespace {

// One "Key: N kB" line of /proc/self/status.
long StatusKib(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
        }
    }
    return -1;
}

struct Resident {
    long total = StatusKib("VmRSS");
    long anonymous = StatusKib("RssAnon");
    long file = StatusKib("RssFile");
};

struct Heap {
    Heap() {
        const struct mallinfo2 info = mallinfo2();
        inUse = static_cast<long long>(info.uordblks + info.hblkhd);
        held = static_cast<long long>(info.arena + info.hblkhd);
    }
    long long inUse;  // bytes handed out and not freed
    long long held;   // bytes malloc has from the system, free ones included
};

// Windows owned by the main window, and every other top-level widget.
int LiveWindowsBesides(const QWidget* main) {
    int count = 0;
    for (const QObject* child : main->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        count += widget != nullptr && widget->isWindow() ? 1 : 0;
    }
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget != main && widget->parent() != main ? 1 : 0;
    }
    return count;
}

// The offscreen platform says so for every help window raised.
void QuietAboutRaise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QLatin1String("This plugin does not support raise()")) {
        return;
    }
    qt_message_output(type, context, message);
}

int helpWindowsDestroyed = 0;

// Opens one help window through the menu handler, lets it paint, closes it
// and lets its deferred deletion run.
void OpenAndCloseHelp(MainForm* form) {
    HelpMenuClick(form, form->MainMenu);
    // The newest window the application object owns is the one just opened.
    const QList<QWidget*> owned = Application->OwnedWindows();
    QWidget* help = owned.isEmpty() ? nullptr : owned.constLast();
    if (help == nullptr) {
        std::fprintf(stderr, "soak: HELP opened no window\n");
        std::exit(1);
    }
    QObject::connect(help, &QObject::destroyed, [] { ++helpWindowsDestroyed; });
    QApplication::processEvents();
    help->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Soak(MainForm* form, int lookups, int myIpRuns, int helpWindows) {
    for (int i = 0; i < lookups; ++i) {
        HostToAddressClick(form, form->HostGoButton);
        QApplication::processEvents();
    }
    for (int i = 0; i < lookups; ++i) {
        AddressToHostClick(form, form->AddressGoButton);
        QApplication::processEvents();
    }
    for (int i = 0; i < myIpRuns; ++i) {
        MyIpClick(form, form->MyIpButton);
        QApplication::processEvents();
    }
    for (int i = 0; i < helpWindows; ++i) {
        OpenAndCloseHelp(form);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

int Argument(int argc, char* argv[], int index, int fallback) {
    return argc > index ? std::max(0, std::atoi(argv[index])) : fallback;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const int lookups = Argument(argc, argv, 1, 10000);
    const int myIpRuns = Argument(argc, argv, 2, 1000);
    const int helpWindows = Argument(argc, argv, 3, 1000);
    qInstallMessageHandler(QuietAboutRaise);
    int toolkitArgc = 1;
    QApplication toolkit(toolkitArgc, argv);
    ApplicationObject application;
    Application = &application;
    MainForm* form = nullptr;
    NewMainForm(form, Application);
    form->Window->show();
    QApplication::processEvents();
    SetText(form->HostEdit, "localhost");
    SetText(form->AddressEdit, "127.0.0.1");

    // One of each first: caches that fill once (fonts, the resolver's
    // configuration, the style's pixmaps) are not growth.
    Soak(form, 1, 1, 1);
    helpWindowsDestroyed = 0;
    const Resident before;
    const Heap heapBefore;

    // In two halves: a growth that is a step (malloc keeping a freed block
    // for reuse) shows in the first half only, a leak in both.
    Soak(form, lookups / 2, myIpRuns / 2, helpWindows / 2);
    const Resident half;
    Soak(form, lookups - lookups / 2, myIpRuns - myIpRuns / 2, helpWindows - helpWindows / 2);

    const Resident after;
    const Heap heapAfter;
    const int live = LiveWindowsBesides(form->Window);
    std::printf("soak: %d forward + %d reverse lookups, %d MY IP runs, %d help windows\n", lookups,
                lookups, myIpRuns, helpWindows);
    std::printf(
        "resident_growth_kib %ld  (VmRSS %ld -> %ld KiB; heap and other anonymous %+ld, "
        "mapped files %+ld)\n",
        after.total - before.total, before.total, after.total, after.anonymous - before.anonymous,
        after.file - before.file);
    std::printf("resident_growth_second_half_kib %ld\n", after.total - half.total);
    std::printf("heap_growth_bytes %lld  (in use; held by malloc, free blocks included: %+lld)\n",
                heapAfter.inUse - heapBefore.inUse, heapAfter.held - heapBefore.held);
    std::printf("help_windows_alive %d\n", live);
    std::printf("help_windows_destroyed %d of %d\n", helpWindowsDestroyed, helpWindows);
    std::fflush(stdout);
    Application = nullptr;
    return 0;
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: starting the window toolkit.
#include "toolkit.h"

#include <unistd.h>
#include <csignal>

#include <QApplication>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What Qt says while it looks for a window system is held back: if none can
// be opened, its lines (and the abort after them) give way to ours.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

std::vector<HeldMessage>* held = nullptr;

std::string EnvValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The window systems Qt was asked for, in the order it tries them.
std::vector<std::string>* tried = nullptr;

std::vector<std::string> PlatformNames(const std::string& list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        std::string name = list.substr(start, end - start);
        // A name may carry arguments after a colon.
        name = name.substr(0, name.find(':'));
        if (!name.empty()) {
            names.push_back(name);
        }
        start = end + 1;
    }
    return names;
}

// Where the user has not named a window system, the X server wherever
// DISPLAY names one, Xwayland included: only there do the windows stand
// where they are placed, help windows stay off the task bar and go with a
// minimized main window. Wayland is the fallback, and the choice where
// there is no X server. Elsewhere Qt's own choice stands.
std::string ChosenPlatform() {
    if (!EnvValue("QT_QPA_PLATFORM").empty()) {
        return {};
    }
    const bool x11 = !EnvValue("DISPLAY").empty();
    const bool wayland = !EnvValue("WAYLAND_DISPLAY").empty();
    if (x11) {
        return wayland ? "xcb;wayland" : "xcb";
    }
    return wayland ? "wayland" : "";
}

// Qt's last words name the platform plugins it has; a window system asked
// for but not among them is not installed. The wording is Qt 6.4's: a Qt
// that words it otherwise fails desktop.no_display, which runs the program
// with no Wayland plugin.
bool PluginMissing(const std::string& name, const QString& fatal) {
    static const QString kAvailable = QStringLiteral("Available platform plugins are:");
    const qsizetype at = fatal.indexOf(kAvailable);
    if (at < 0) {
        return false;
    }
    QString list = fatal.mid(at + kAvailable.size());
    list = list.left(list.indexOf(QLatin1Char('.')));
    const QStringList available = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString wanted = QString::fromStdString(name).trimmed();
    return std::none_of(available.begin(), available.end(),
                        [&wanted](const QString& plugin) { return plugin.trimmed() == wanted; });
}

std::string WhyNoDisplay(const QString& fatal) {
    const std::string platform = EnvValue("QT_QPA_PLATFORM");
    const std::string x11 = EnvValue("DISPLAY");
    const std::string wayland = EnvValue("WAYLAND_DISPLAY");
    if (tried == nullptr || tried->empty()) {
        if (!platform.empty()) {
            return "cannot start the window system \"" + platform + "\" named by QT_QPA_PLATFORM";
        }
        return "no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    std::string unopened;
    std::string missing;
    for (const std::string& name : *tried) {
        const bool isX11 = name == "xcb";
        const std::string& display = isX11 ? x11 : wayland;
        if (PluginMissing(name, fatal)) {
            missing += std::string(missing.empty() ? "" : "; ") + "Qt's " +
                       (isX11 ? "X11" : "Wayland") + " platform plugin for the display \"" +
                       display + "\" is missing: install the package " +
                       (isX11 ? "libqt6gui6" : "qt6-wayland");
        } else {
            unopened += (unopened.empty() ? "\"" : " or \"") + display + "\"";
        }
    }
    if (unopened.empty()) {
        return missing;
    }
    return "cannot open the display " + unopened + (missing.empty() ? "" : "; " + missing);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const std::string line = "tervalo: " + WhyNoDisplay(text) + "\n";
        (void)!write(STDERR_FILENO, line.data(), line.size());
        // The toolkit is half built: no exit handlers, no destructors.
        std::_Exit(EXIT_FAILURE);
    }
    held->push_back({type, context.category != nullptr ? context.category : "", text});
}

// The display the program runs on, named in the line below; set once the
// toolkit has chosen it, so that saying it needs nothing but a write.
std::string* runningOn = nullptr;

// Once running, the display's end is the program's end: one line and exit
// code 1. Qt says so in its own words, on X11 from its event loop or from
// inside any libX11 call, after which libX11's default handler adds lines
// of its own, and at times from two threads at once: the second waits for
// the first to end the process.
[[noreturn]] void LostDisplay() {
    static std::atomic_flag reported;
    if (reported.test_and_set()) {
        for (;;) {
            pause();
        }
    }
    const std::string line = "tervalo: lost the connection to the display \"" +
                             (runningOn != nullptr ? *runningOn : std::string()) + "\"\n";
    (void)!write(STDERR_FILENO, line.data(), line.size());
    std::_Exit(EXIT_FAILURE);
}

QtMessageHandler passOn = nullptr;

// Qt 6.4's own words in its X11 and Wayland plugins; desktop.killed_x_server
// and desktop.weston.wayland fail where a Qt says it otherwise.
void WatchMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("The X11 connection broke")) ||
        text.startsWith(QLatin1String("The Wayland connection broke")) ||
        text.startsWith(QLatin1String("The Wayland connection experienced a fatal error"))) {
        LostDisplay();
    }
    passOn(type, context, text);
}

}  // namespace

std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv) {
    // A write to a display connection that has gone away fails instead of
    // ending the program by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string chosen = ChosenPlatform();
    std::vector<std::string> names = PlatformNames(chosen);
    tried = &names;
    // Left set: unsetting it later would race with the toolkit's threads,
    // and the program starts no other program that could inherit it.
    if (!chosen.empty()) {
        setenv("QT_QPA_PLATFORM", chosen.c_str(), 1);
    }
    std::vector<HeldMessage> messages;
    held = &messages;
    passOn = qInstallMessageHandler(HoldMessage);
    auto toolkit = std::make_unique<QApplication>(argc, argv);
    held = nullptr;
    tried = nullptr;
    const bool wayland = QGuiApplication::platformName() == QLatin1String("wayland");
    static std::string display = EnvValue(wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
    if (wayland && display.empty()) {
        display = "wayland-0";
    }
    runningOn = &display;
    qInstallMessageHandler(WatchMessage);
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    return toolkit;
}

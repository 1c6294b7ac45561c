// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: starting the window toolkit.
#include "toolkit.h"

#include <dirent.h>
#include <sys/resource.h>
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

#include "character_locale.h"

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

// libwayland finds a display named by a relative WAYLAND_DISPLAY (its
// default "wayland-0" too) only in XDG_RUNTIME_DIR; without one it prints a
// line of its own, which no Qt message handler sees, so that display is not
// tried at all. A socket handed over in WAYLAND_SOCKET needs no directory.
bool WaylandUnreachable() {
    if (!EnvValue("WAYLAND_SOCKET").empty()) {
        return false;
    }
    const std::string display = EnvValue("WAYLAND_DISPLAY");
    return (display.empty() || display.front() != '/') &&
           EnvValue("XDG_RUNTIME_DIR").rfind('/', 0) != 0;
}

// The list without its Wayland entries (wayland, wayland-egl...), every
// other entry as it stands, with its arguments.
std::string WithoutWayland(const std::string& list) {
    std::string kept;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        const std::string entry = list.substr(start, end - start);
        if (!entry.empty() && entry.rfind("wayland", 0) != 0) {
            kept += (kept.empty() ? "" : ";") + entry;
        }
        start = end + 1;
    }
    return kept;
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

// The Debian package that holds one of Qt's platform plugins.
const char* PluginPackage(const std::string& name) {
    if (name.rfind("wayland", 0) == 0) {
        return "qt6-wayland";
    }
    if (name == "eglfs" || name == "minimalegl") {
        return "libqt6opengl6";
    }
    if (name == "vnc") {
        return "qt6-qpa-plugins";
    }
    if (name == "xcb" || name == "offscreen" || name == "minimal" || name == "linuxfb" ||
        name == "vkkhrdisplay") {
        return "libqt6gui6";
    }
    return nullptr;
}

std::string PluginName(const std::string& name) {
    if (name == "xcb") {
        return "Qt's X11 platform plugin";
    }
    if (name == "wayland") {
        return "Qt's Wayland platform plugin";
    }
    return "Qt's platform plugin \"" + name + "\"";
}

// QT_QPA_PLATFORM as the user set it, before the program narrowed it.
std::string* named = nullptr;

std::string WhyNoDisplay(const QString& fatal) {
    const std::string platform = named != nullptr ? *named : EnvValue("QT_QPA_PLATFORM");
    const std::string x11 = EnvValue("DISPLAY");
    const std::string wayland = EnvValue("WAYLAND_DISPLAY");
    if (tried == nullptr || tried->empty()) {
        if (platform.empty()) {
            return "no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set";
        }
        std::string line =
            "cannot start the window system \"" + platform + "\" named by QT_QPA_PLATFORM";
        std::string separator = ": ";
        for (const std::string& name : PlatformNames(platform)) {
            const char* package = PluginPackage(name);
            if (package != nullptr && PluginMissing(name, fatal)) {
                line +=
                    separator + PluginName(name) + " is missing: install the package " + package;
                separator = "; ";
            }
        }
        return line;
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

// Qt goes on without a thread it could not start, and waits for it for ever
// (its display connection's reader, above all): the program ends instead.
void EndIfNoThread(const QString& text) {
    static const QString kNoThread = QStringLiteral("QThread::start: Thread creation error");
    if (!text.startsWith(kNoThread)) {
        return;
    }
    // Qt adds the system's reason in brackets.
    QString reason = text.mid(kNoThread.size()).trimmed();
    if (reason.startsWith(QLatin1Char('(')) && reason.endsWith(QLatin1Char(')'))) {
        reason = reason.mid(1, reason.size() - 2);
    }
    const std::string line = "tervalo: the window system cannot start a thread" +
                             (reason.isEmpty() ? std::string() : ": " + reason.toStdString()) +
                             " (the limit of processes, ulimit -u, or of tasks reached)\n";
    (void)!write(STDERR_FILENO, line.data(), line.size());
    std::_Exit(EXIT_FAILURE);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    EndIfNoThread(text);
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
    EndIfNoThread(text);
    if (text.startsWith(QLatin1String("The X11 connection broke")) ||
        text.startsWith(QLatin1String("The Wayland connection broke")) ||
        text.startsWith(QLatin1String("The Wayland connection experienced a fatal error"))) {
        LostDisplay();
    }
    passOn(type, context, text);
}

// The descriptors the toolkit may open on its way to a window and through
// the program's life: its event loop's, the display connection, the session
// and accessibility buses, the files it reads meanwhile. About a dozen are
// seen open at once; short of them, Qt fails in many places, some of which
// it does not report (it waits for ever on its display connection).
constexpr rlim_t kDescriptorsNeeded = 64;

// The descriptors open now, below `limit`: new ones take the free numbers
// under it.
rlim_t OpenDescriptors(rlim_t limit) {
    DIR* fds = opendir("/proc/self/fd");
    if (fds == nullptr) {
        return 0;
    }
    rlim_t open = 0;
    const int own = dirfd(fds);
    while (const dirent* entry = readdir(fds)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (*end == '\0' && end != entry->d_name && fd != own && static_cast<rlim_t>(fd) < limit) {
            ++open;
        }
    }
    closedir(fds);
    return open;
}

// Room for the toolkit's descriptors: a low soft limit is raised as far as
// the hard limit lets it. False, with the line to say, where it cannot be.
bool DescriptorsToSpare(std::string& why) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return true;
    }
    const rlim_t open = OpenDescriptors(limit.rlim_cur);
    if (limit.rlim_cur >= open + kDescriptorsNeeded) {
        return true;
    }
    const rlim_t wanted = open + kDescriptorsNeeded;
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= wanted) {
        rlimit raised = limit;
        raised.rlim_cur = wanted;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
            return true;
        }
    }
    why =
        "too few file descriptors for the window system: " + std::to_string(limit.rlim_cur - open) +
        " free under the limit of " + std::to_string(limit.rlim_cur) + " (ulimit -n), " +
        std::to_string(kDescriptorsNeeded) + " needed";
    return false;
}

}  // namespace

std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv) {
    // A write to a display connection that has gone away fails instead of
    // ending the program by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::string why;
    if (!DescriptorsToSpare(why)) {
        const std::string line = "tervalo: " + why + "\n";
        (void)!write(STDERR_FILENO, line.data(), line.size());
        std::exit(EXIT_FAILURE);
    }
    UseUtf8CharacterLocale();
    static std::string userPlatform = EnvValue("QT_QPA_PLATFORM");
    named = &userPlatform;
    std::string chosen = ChosenPlatform();
    std::vector<std::string> names = PlatformNames(chosen);
    tried = &names;
    // Whoever named Wayland, a display libwayland cannot find is not tried.
    const std::string asked = chosen.empty() ? userPlatform : chosen;
    if (!asked.empty() && WaylandUnreachable()) {
        chosen = WithoutWayland(asked);
        if (chosen.empty()) {
            const std::string line = "tervalo: " + WhyNoDisplay(QString()) + "\n";
            (void)!write(STDERR_FILENO, line.data(), line.size());
            std::exit(EXIT_FAILURE);
        }
    }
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

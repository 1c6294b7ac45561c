// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: starting the window toolkit.
#include "toolkit.h"

#include <unistd.h>

#include <QApplication>
#include <QString>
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

std::string WhyNoDisplay() {
    const std::string platform = EnvValue("QT_QPA_PLATFORM");
    const std::string x11 = EnvValue("DISPLAY");
    const std::string wayland = EnvValue("WAYLAND_DISPLAY");
    if (!platform.empty()) {
        return "cannot start the window system \"" + platform + "\" named by QT_QPA_PLATFORM";
    }
    if (x11.empty() && wayland.empty()) {
        return "no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    std::string tried;
    if (!x11.empty()) {
        tried = "\"" + x11 + "\"";
    }
    if (!wayland.empty()) {
        tried += (tried.empty() ? "\"" : " or \"") + wayland + "\"";
    }
    return "cannot open the display " + tried;
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const std::string line = "tervalo: " + WhyNoDisplay() + "\n";
        (void)!write(STDERR_FILENO, line.data(), line.size());
        // The toolkit is half built: no exit handlers, no destructors.
        std::_Exit(EXIT_FAILURE);
    }
    held->push_back({type, context.category != nullptr ? context.category : "", text});
}

}  // namespace

std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv) {
    std::vector<HeldMessage> messages;
    held = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto toolkit = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    held = nullptr;
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    return toolkit;
}

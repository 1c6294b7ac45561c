// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the program entry ignores its command line, the toolkit's own
// options included. Linked with the program's own main(); run with options
// that would each change something if they reached Qt, it looks at the
// program from inside once the event loop runs, then closes the main window.
//
// usage: tst_arguments [any arguments]
#include <QApplication>
#include <QDebug>
#include <QProxyStyle>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "application.h"
#include "layout_fixture.h"

namespace {

int failures = 0;

template <typename T>
void Check(const char* what, const T& actual, const T& expected) {
    QTextStream out(stdout);
    if (actual == expected) {
        out << "ok - " << what << '\n';
        return;
    }
    QString got;
    QString wanted;
    QDebug(&got) << actual;
    QDebug(&wanted) << expected;
    QTextStream(stderr) << "FAIL - " << what << ": got " << got << ", expected " << wanted << '\n';
    ++failures;
}

void LookFromInside() {
    QWidget* window = Application->MainWindow();
    Check("the program sees no arguments", QCoreApplication::arguments().size(), qsizetype(1));
    Check("window system", QGuiApplication::platformName(), QStringLiteral("offscreen"));
    Check("layout direction", QGuiApplication::layoutDirection(), Qt::LeftToRight);
    const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
    Check("style", style != nullptr ? style->baseStyle()->name().toLower() : QString(),
          QStringLiteral("fusion"));
    Check("caption", window->windowTitle(), QStringLiteral("Конвертор Tervalo"));
    const FixturePlace& given = FixturePlaceOf("MainWindow");
    Check("outer corner", window->frameGeometry().topLeft(), QPoint(given.left, given.top));
    Check("client area", window->size(), QSize(given.width, given.height));
    std::fflush(stdout);
    if (failures > 0) {
        std::_Exit(EXIT_FAILURE);
    }
    window->close();
}

// Runs as the toolkit starts, before the program builds its window.
void WatchTheProgram() {
    QTimer::singleShot(0, LookFromInside);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchTheProgram)

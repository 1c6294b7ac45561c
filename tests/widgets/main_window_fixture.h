// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the main window as the program builds it, with an application
// object of its own, for the widget tests.
#ifndef TERVALO_TESTS_MAIN_WINDOW_FIXTURE_H
#define TERVALO_TESTS_MAIN_WINDOW_FIXTURE_H

#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string_view>

#include "application.h"
#include "layout_fixture.h"
#include "main_form.h"

// QWidget::isActiveWindow() already holds for a window owned by the active
// one; wait for the window itself.
[[nodiscard]] inline bool WaitActive(const QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

struct MainWindowFixture {
    std::unique_ptr<ApplicationObject> application = std::make_unique<ApplicationObject>();
    MainForm* form = nullptr;

    MainWindowFixture() {
        Application = application.get();
        NewMainForm(form, Application);
    }

    ~MainWindowFixture() {
        application.reset();
        Application = nullptr;
    }

    MainWindowFixture(const MainWindowFixture&) = delete;
    MainWindowFixture& operator=(const MainWindowFixture&) = delete;

    // As the event loop shows it at start.
    [[nodiscard]] bool Show() const {
        form->Window->show();
        return WaitActive(form->Window);
    }

    // Controls are placed from here down.
    int MenuBottom() const { return form->MainMenu->geometry().bottom() + 1; }

    // A control of the main window by its object name, its record field's.
    QWidget* Control(const QString& name) const {
        auto* control = form->Window->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        if (control == nullptr) {
            qFatal("the main window has no control %s", qPrintable(name));
        }
        return control;
    }

    // Every control of the main window as the layout fixture lists them,
    // in the order they are created.
    QList<QWidget*> Controls() const {
        QList<QWidget*> controls;
        for (const FixturePlace& place : FixtureControlsOf("MainWindow")) {
            controls << Control(QString::fromStdString(place.name));
        }
        return controls;
    }

    // Where the layout fixture puts the control (or window) of that name.
    static QRect PlaceOf(std::string_view name) {
        const FixturePlace& place = FixturePlaceOf(name);
        return {place.left, place.top, place.width, place.height};
    }

    // Open help windows, oldest first.
    QList<QWidget*> HelpWindows() const { return application->OwnedWindows(); }

    void ChooseHelp() const { form->MainMenu->actions().constFirst()->trigger(); }

    // The middle of a line of the list, in the list viewport's coordinates.
    QPoint LinePoint(int row) const {
        return form->AddressList->visualItemRect(form->AddressList->item(row)).center();
    }
};

#endif

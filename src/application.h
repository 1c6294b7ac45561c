// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the application object, owner of every top-level window.
#ifndef TERVALO_APPLICATION_H
#define TERVALO_APPLICATION_H

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Holds the program's identity on the desktop ("quorbel" and its icon) and
// the keyboard rules shared by every window. The first window adopted is the
// main window: closing it ends the program, minimizing it minimizes every
// window, and the others are owned by it, so they take no task-bar entry.
class ApplicationObject : public QObject {
public:
    explicit ApplicationObject(QObject* parent = nullptr);
    ~ApplicationObject() override;

    void Adopt(QWidget* window);
    QWidget* MainWindow() const { return main_; }

    // Shows the main window, runs the event loop until it is closed, then
    // destroys every window. Returns the process's exit code.
    int Run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MainWindowStateChanged();

    QWidget* main_ = nullptr;
    QList<QPointer<QWidget>> hiddenWithMain_;
};

// The program-wide application object, set by the program entry.
extern ApplicationObject* Application;

#endif

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the application object, owner of every top-level window.
#ifndef TERVALO_APPLICATION_H
#define TERVALO_APPLICATION_H

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

// Holds the program's identity on the desktop ("quorbel" and its icon) and
// the keyboard rules shared by every window. The first window adopted is the
// main window: closing it ends the program, minimizing it hides every other
// window until it is restored. The others are top-level windows of their own, so the window
// manager stacks them as it stacks the main window; the application object
// owns them: no task-bar entry, hidden while the main window is minimized
// and destroyed with it. On X11, where they have no task-bar entry and so no
// place in the window managers' Alt+Tab, the main window activated from
// outside the program other than by a click hands the focus on to the help
// window that had it last, as Windows activates an owner's last active popup.
class ApplicationObject : public QObject {
public:
    explicit ApplicationObject(QObject* parent = nullptr);
    ~ApplicationObject() override;

    void Adopt(QWidget* window);
    QWidget* MainWindow() const { return main_; }
    // The windows adopted after the main window, oldest first.
    QList<QWidget*> OwnedWindows() const { return owned_; }

    // Shows the main window, runs the event loop until it is closed, then
    // destroys every window. Returns the event loop's exit code, the
    // process's: 0 once the main window is closed.
    int Run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MainWindowStateChanged();
    void TakeBackAttention(QWindow* shown);
    void DestroyOwnedWindows();
    void FocusWindowChanged(QWindow* now);

    QPointer<QWidget> main_;
    QList<QWidget*> owned_;
    QList<QPointer<QWidget>> hiddenWithMain_;
    // Shown again without the focus, until the window manager has mapped them.
    QList<QPointer<QWidget>> backQuietly_;
    // The window that had the focus last, and whether the focus has since
    // left the program.
    QPointer<QWidget> lastActive_;
    bool focusOutside_ = false;
    // When the last click into the main window came, by the event loop's
    // clock: one just before or after its activation keeps the focus there.
    QElapsedTimer sinceMainPress_;
};

// The program-wide application object, set by the program entry.
extern ApplicationObject* Application;

#endif

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the application object, owner of every top-level window.
#include "application.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "accessibility.h"
#include "form_look.h"
#include "main_icon.h"
#include "version.h"
#include "x11_hints.h"

ApplicationObject* Application = nullptr;

namespace {

bool IsArrowKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// No keyboard navigation between controls: Tab and Shift+Tab do nothing,
// and arrow keys do not leave a button. With Ctrl or Alt held, keys pass,
// except arrows on a button: Qt's button moves the focus with any modifier.
bool IsSwallowed(const QObject* receiver, const QKeyEvent* key) {
    if (IsArrowKey(key->key()) && qobject_cast<const QAbstractButton*>(receiver) != nullptr) {
        return true;
    }
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
        return false;
    }
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

// F10 opens the menu bar as Alt does, and closes it again. Qt's menu bar
// takes the keyboard on Alt alone, pressed and released: the control that
// has the keys is given that.
bool OpenMenuBar(QObject* receiver, const QKeyEvent* key) {
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::NoModifier || key->isAutoRepeat() ||
        !receiver->isWidgetType()) {
        return false;
    }
    const auto* bar = static_cast<QWidget*>(receiver)->window()->findChild<QMenuBar*>(
        QString(), Qt::FindDirectChildrenOnly);
    if (bar == nullptr || !bar->isVisible()) {
        return false;
    }
    for (const QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress}) {
        QKeyEvent press(type, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(receiver, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &release);
    return true;
}

// The desktop's style as it is, but for the icon of the menu bar's overflow
// button, which never shows: the bar keeps its help item at any width. Qt
// loads the icon as it builds the menu bar, probing every image format
// plugin first, a few milliseconds of the start-up.
class WindowStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton ||
            icon == SP_ToolBarVerticalExtensionButton) {
            return {};
        }
        return QProxyStyle::standardIcon(icon, option, widget);
    }

    // The item the keys are on in a menu bar opened from the keyboard shows
    // as if pressed: some styles (Fusion) draw it no different otherwise.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && widget != nullptr && widget->hasFocus() &&
            option->state.testFlag(State_Selected)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem pressed(*item);
                pressed.state |= State_Sunken;
                QProxyStyle::drawControl(element, &pressed, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // The frames of the fields, the list and the buttons are drawn in a
    // shade of the window colour, which on some palettes is the window
    // colour again (black: Fusion's darker black is black): there, and
    // wherever the frame stands out less than 3:1, it is drawn over in a
    // colour that does.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect && option->state.testFlag(State_Item)) {
            DrawLineFocus(option, painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        const bool field = element == PE_FrameLineEdit;
        const bool box =
            element == PE_Frame && qobject_cast<const QAbstractScrollArea*>(widget) != nullptr;
        const bool button = element == PE_PanelButtonCommand;
        if (!field && !box && !button) {
            return;
        }
        const QPalette& palette = option->palette;
        const QColor window = palette.color(QPalette::Window);
        // Fusion's shades: the outline of a field or a button, a little
        // lighter around a box, the highlight's around the control with the
        // focus.
        QColor styleFrame = window.darker(140);
        if (box) {
            styleFrame = styleFrame.lighter(108);
        } else if (option->state.testFlag(State_HasFocus)) {
            styleFrame = palette.color(QPalette::Highlight).darker(125);
        }
        const QColor edge = FrameColourOn(window, styleFrame, palette.color(QPalette::WindowText));
        if (!edge.isValid()) {
            return;
        }
        painter->save();
        painter->setPen(edge);
        painter->setBrush(Qt::NoBrush);
        if (button) {
            // Over Fusion's outline, rounded as it is.
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2.0, 2.0);
        } else {
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    // Fusion fills the focused line's focus rectangle with a see-through
    // gradient drawn over its text, which lightens the text below the
    // contrast chosen for it (4.17:1 for 4.63:1 on mid grey): the outline
    // alone, standing out 3:1 from the line.
    static void DrawLineFocus(const QStyleOption* option, QPainter* painter) {
        const QPalette& palette = option->palette;
        const bool selected = option->state.testFlag(State_Selected);
        const QColor background = palette.color(selected ? QPalette::Highlight : QPalette::Base);
        const QColor text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        // Fusion's outline: the highlight's shade it draws see-through.
        const QColor styleOutline = palette.color(QPalette::Highlight).darker(150);
        QColor outline = FrameColourOn(background, styleOutline, text);
        if (!outline.isValid()) {
            outline = styleOutline;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(outline);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

}  // namespace

ApplicationObject::ApplicationObject(QObject* parent) : QObject(parent) {
    // Before the first window exists: it becomes the window class on X11.
    QCoreApplication::setApplicationName(QStringLiteral(TERVALO_APP_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(TERVALO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(TERVALO_APP_ID));
    // Built in as pixels: reading the PNG would load the image decoder, the
    // resource decompressor and the image format plugins, over 300 KiB.
    const QImage icon(reinterpret_cast<const uchar*>(kMainIconPixels), kMainIconWidth,
                      kMainIconHeight, QImage::Format_ARGB32);
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    // The menu bar stays in the window, above the controls placed below it,
    // also on desktops with a global one; and start-up does not wait for the
    // session bus to say whether there is one.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setStyle(new WindowStyle);
    DescribeControlsToAssistiveTechnology();
    // Only the main window's close ends the program, help windows or not.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::instance()->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &ApplicationObject::FocusWindowChanged);
}

ApplicationObject::~ApplicationObject() {
    delete main_;
    DestroyOwnedWindows();
}

void ApplicationObject::Adopt(QWidget* window) {
    if (main_ == nullptr) {
        main_ = window;
        connect(window, &QObject::destroyed, this, &ApplicationObject::DestroyOwnedWindows);
        return;
    }
    // No Qt parent: Qt would make it transient for the main window, which
    // window managers keep above it. The record here is its owner instead.
    owned_.append(window);
    connect(window, &QObject::destroyed, this, [this, window] { owned_.removeOne(window); });
}

void ApplicationObject::DestroyOwnedWindows() {
    for (QWidget* window : std::exchange(owned_, {})) {
        delete window;
    }
}

int ApplicationObject::Run() {
    if (main_ != nullptr) {
        main_->show();
    }
    const int exitCode = QApplication::exec();
    delete main_;
    return exitCode;
}

bool ApplicationObject::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && IsSwallowed(watched, static_cast<QKeyEvent*>(event))) {
        return true;
    }
    if (event->type() == QEvent::KeyPress && OpenMenuBar(watched, static_cast<QKeyEvent*>(event))) {
        return true;
    }
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
        // Focus indication always shows, not only after Tab: Qt clears this
        // on every other focus change, just before the control gets FocusIn.
        static_cast<QWidget*>(watched)->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    }
    if (event->type() == QEvent::Show && watched != main_ && watched->isWidgetType() &&
        owned_.contains(static_cast<QWidget*>(watched))) {
        // Sent before the window is mapped, each time it is shown again.
        AskNoTaskBarEntry(static_cast<QWidget*>(watched));
        AskNoMinimizeOrMaximize(static_cast<QWidget*>(watched));
    }
    if (event->type() == QEvent::Expose && !backQuietly_.isEmpty() && watched->isWindowType()) {
        TakeBackAttention(static_cast<QWindow*>(watched));
    }
    if (event->type() == QEvent::MouseButtonPress && main_ != nullptr && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == main_) {
        sinceMainPress_.start();
    }
    if (watched == main_ && event->type() == QEvent::Close) {
        QCoreApplication::quit();
    } else if (watched == main_ && event->type() == QEvent::WindowStateChange) {
        MainWindowStateChanged();
    }
    return QObject::eventFilter(watched, event);
}

// The help windows are in no window manager's Alt+Tab on X11: the main
// window, activated from outside the program (Alt+Tab, a task bar, another
// window closing) while the focus was last in an open help window, hands it
// on to that one. Not after a click into the main window: a button held as
// it is activated, or a press that follows within a moment.
void ApplicationObject::FocusWindowChanged(QWindow* now) {
    if (now == nullptr) {
        focusOutside_ = true;
        return;
    }
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr) {
        return;
    }
    const bool fromOutside = std::exchange(focusOutside_, false);
    QPointer<QWidget> last = std::exchange(lastActive_, active);
    if (!fromOutside || active != main_ || last == nullptr || last == main_ ||
        !owned_.contains(last.data()) || !last->isVisible() || last->isMinimized() ||
        QGuiApplication::platformName() != QLatin1String("xcb") || PointerButtonHeld()) {
        return;
    }
    // Some window managers activate a clicked window before the press
    // reaches it, others after.
    constexpr qint64 kClickBeforeMs = 500;
    constexpr int kClickAfterMs = 150;
    const auto clicked = [this](qint64 within) {
        return sinceMainPress_.isValid() && sinceMainPress_.elapsed() <= within;
    };
    if (clicked(kClickBeforeMs)) {
        return;
    }
    QTimer::singleShot(kClickAfterMs, this, [this, last, clicked] {
        if (last != nullptr && last->isVisible() && !clicked(kClickAfterMs) &&
            QApplication::activeWindow() == main_) {
            last->raise();
            last->activateWindow();
        }
    });
}

// A window manager that does not give the focus to a window mapped again
// asks for attention to it instead (KWin as it maps it, metacity once it
// shows it); once it shows, the program takes that back: the window is back
// where the user left it, nothing in it is new.
void ApplicationObject::TakeBackAttention(QWindow* shown) {
    if (!shown->isExposed()) {
        return;
    }
    for (auto it = backQuietly_.begin(); it != backQuietly_.end();) {
        if (*it == nullptr) {
            it = backQuietly_.erase(it);
        } else if ((*it)->windowHandle() == shown) {
            AskNoAttention(*it);
            it = backQuietly_.erase(it);
        } else {
            ++it;
        }
    }
}

void ApplicationObject::MainWindowStateChanged() {
    if (main_->isMinimized()) {
        for (QWidget* window : owned_) {
            if (window->isVisible()) {
                hiddenWithMain_.append(window);
                window->hide();
            }
        }
        return;
    }
    const QList<QPointer<QWidget>> hidden = std::exchange(hiddenWithMain_, {});
    for (const QPointer<QWidget>& window : hidden) {
        if (window != nullptr) {
            // A window manager may have minimized it along with the main
            // window; shown minimized, it would take the main window down again.
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            // Back without taking the focus from the restored main window:
            // some window managers give it to a window mapped after it, and
            // then refuse it back. Qt reads Qt::WA_ShowWithoutActivating
            // only when it creates a window, into this property.
            window->windowHandle()->setProperty("_q_showWithoutActivating", true);
            window->show();
            window->windowHandle()->setProperty("_q_showWithoutActivating", false);
            backQuietly_.append(window);
        }
    }
    // Some window managers still focus a window shown again; the restored
    // main window keeps the focus, and so its control that had it.
    if (!hidden.isEmpty()) {
        main_->activateWindow();
    }
}

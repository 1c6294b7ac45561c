// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: how a form looks: colours that read on light and dark palettes,
// and a layout that grows with the font.
#include "form_look.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "contrast.h"
#include "layout_scale.h"
#include "text_colour.h"

const QColor kTextColour(kNearBlack.red, kNearBlack.green, kNearBlack.blue);

namespace {

// The least ratio WCAG asks of a control's edge.
constexpr double kVisibleEdgeContrast = 3.0;

Rgb ToRgb(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return Rgb{static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
               static_cast<std::uint8_t>(rgb.blue())};
}

QColor ToQColor(Rgb colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

// The core's rule, in Qt's colours.
QColor ReadableOn(const QColor& background, const QColor& colour) {
    return ToQColor(::ReadableOn(ToRgb(background), ToRgb(colour)));
}

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive,
                                            QPalette::Disabled};

// Text on the form's colour and on the control's own base, each by the rule.
QPalette InFormColours(QPalette palette, const QPalette& form) {
    for (const QPalette::ColorGroup group : kGroups) {
        const QColor face = form.color(group, QPalette::Button);
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::WindowText,
                         TextColourOn(face, palette.color(group, QPalette::WindowText)));
        palette.setColor(group, QPalette::Text,
                         TextColourOn(palette.color(group, QPalette::Base),
                                      palette.color(group, QPalette::Text)));
        // Button captions, and the menu bar's items, on the button face.
        palette.setColor(group, QPalette::ButtonText,
                         TextColourOn(palette.color(group, QPalette::Button),
                                      palette.color(group, QPalette::ButtonText)));
        palette.setColor(group, QPalette::HighlightedText,
                         ReadableOn(palette.color(group, QPalette::Highlight),
                                    palette.color(group, QPalette::HighlightedText)));
    }
    return palette;
}

bool ShowsText(const QWidget* control) {
    return qobject_cast<const QLabel*>(control) != nullptr ||
           qobject_cast<const QLineEdit*>(control) != nullptr ||
           qobject_cast<const QAbstractScrollArea*>(control) != nullptr ||
           qobject_cast<const QAbstractButton*>(control) != nullptr ||
           qobject_cast<const QMenuBar*>(control) != nullptr;
}

void ApplyFormColours(QWidget* window) {
    const QPalette form = QApplication::palette(window);
    window->setPalette(InFormColours(form, form));
    // Each text control on its own too: a desktop may give a kind of control
    // a palette of its own (text boxes, say), which takes nothing from the
    // window it stands in.
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (ShowsText(control)) {
            control->setPalette(InFormColours(QApplication::palette(control), form));
        }
    }
}

const char* const kFormProperty = "tervaloForm";

// One for the program: a desktop may switch between light and dark schemes
// at any time. Qt tells the application object, not each window.
class SchemeWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (applying_) {
            return false;
        }
        if (watched == QCoreApplication::instance() &&
            event->type() == QEvent::ApplicationPaletteChange) {
            applying_ = true;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->property(kFormProperty).toBool()) {
                    ApplyFormColours(window);
                }
            }
            applying_ = false;
        } else if (event->type() == QEvent::PaletteChange && watched->isWidgetType() &&
                   watched->property(kFormProperty).toBool()) {
            applying_ = true;
            ApplyFormColours(static_cast<QWidget*>(watched));
            applying_ = false;
        }
        return false;
    }

private:
    bool applying_ = false;
};

void WatchTheScheme() {
    static QPointer<SchemeWatcher> watcher;
    if (watcher == nullptr) {
        watcher = new SchemeWatcher(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    return ContrastRatio(ToRgb(a), ToRgb(b));
}

QColor TextColourOn(const QColor& background, const QColor& paletteText) {
    return ToQColor(TextColourOn(ToRgb(background), ToRgb(paletteText)));
}

QColor FrameColourOn(const QColor& window, const QColor& styleFrame, const QColor& text) {
    if (ContrastRatio(styleFrame, window) >= kVisibleEdgeContrast) {
        return {};
    }
    // In 64 steps: the first that stands out enough, the text colour at last.
    constexpr int kSteps = 64;
    const QColor from = styleFrame.toRgb();
    const QColor to = text.toRgb();
    for (int step = 1; step < kSteps; ++step) {
        const double t = double(step) / kSteps;
        const QColor mixed =
            QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                             float(from.greenF() + (to.greenF() - from.greenF()) * t),
                             float(from.blueF() + (to.blueF() - from.blueF()) * t));
        if (ContrastRatio(mixed, window) >= kVisibleEdgeContrast) {
            return mixed;
        }
    }
    return to;
}

void PaintInFormColours(QWidget* window) {
    window->setProperty(kFormProperty, true);
    ApplyFormColours(window);
    window->setAutoFillBackground(true);
    WatchTheScheme();
}

double LayoutScaleOf(const QWidget* window) {
    const QFontMetrics metrics = window->fontMetrics();
    return LayoutScale(metrics.horizontalAdvance(QString::fromUtf8(kMeasuredLetters)),
                       metrics.lineSpacing());
}

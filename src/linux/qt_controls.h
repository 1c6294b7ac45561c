// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the Qt controls behind the control operations, and their events.
#ifndef TERVALO_QT_CONTROLS_H
#define TERVALO_QT_CONTROLS_H

#include <functional>

#include "controls.h"

class QAbstractButton;
class QString;

// A single-line edit field. Text that comes into it by any way (pasted by
// key, menu or middle button, dropped, from an input method or assistive
// technology) ends at its first line break (LF, CR, VT, FF, NEL, the Unicode
// line and paragraph separators) or NUL, as in a one-line field of the
// desktop whose clipboard text ends at its zero byte: a NUL would show as a
// space while assistive technology reads the text only up to it.
QLineEdit* NewEditField(QWidget* parent);

// A list box with extended selection, unsorted, with a vertical scroll bar
// only while the lines do not fit. A double click is the only way to copy
// from it: the item view's copy keys do nothing.
QListWidget* NewListBox(QWidget* parent);

void SetText(QLabel* label, const QString& text);

// Events, each raised with its sender. A button takes the keyboard focus
// before its click is raised, however it was pressed: by the mouse, a key or
// assistive technology. A double click runs `handler` before the list's own
// handling, for the left, right or middle button inside the list's lines
// area; no button but the left changes the current line or the selection.
void SetClickEvent(QAbstractButton* button, std::function<void(QObject* sender)> handler);
void SetDoubleClickEvent(QListWidget* list, std::function<void(QObject* sender)> handler);

#endif

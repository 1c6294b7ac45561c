// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the control operations the handlers use, over Qt widgets.
#ifndef TERVALO_CONTROLS_H
#define TERVALO_CONTROLS_H

#include <functional>
#include <string>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QObject;
class QString;
class QWidget;

// A single-line edit field. Text pasted or dropped into it ends at its first
// line break (LF, CR, VT, FF, NEL, the Unicode line and paragraph
// separators) or NUL, as in a one-line field of the desktop whose clipboard
// text ends at its zero byte: a NUL would show as a space while assistive
// technology reads the text only up to it.
QLineEdit* NewEditField(QWidget* parent);

// A list box with extended selection, unsorted, with a vertical scroll bar
// only while the lines do not fit. A double click is the only way to copy
// from it: the item view's copy keys do nothing.
QListWidget* NewListBox(QWidget* parent);

// Texts cross into the resolver as the bytes of the platform's encoding.
std::string TextOf(const QLineEdit* edit);
// The field shows the written text from its beginning.
void SetText(QLineEdit* edit, const std::string& text);

// A label is re-fitted to its text each time the text changes.
void SetText(QLabel* label, const std::string& text);
void SetText(QLabel* label, const QString& text);

void ClearLines(QListWidget* list);
// The first line added to an empty list is also selected.
void AddLine(QListWidget* list, const std::string& line);
// The text of the current line (the one with the focus rectangle); empty
// when there is none.
std::string CurrentLineText(const QListWidget* list);

// Events, each raised with its sender. A button takes the keyboard focus
// before its click is raised, however it was pressed: by the mouse, a key or
// assistive technology. A double click runs `handler` before the list's own
// handling, for the left, right or middle button inside the list's lines
// area; no button but the left changes the current line or the selection.
void SetClickEvent(QAbstractButton* button, std::function<void(QObject* sender)> handler);
void SetDoubleClickEvent(QListWidget* list, std::function<void(QObject* sender)> handler);

#endif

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

// Texts cross into the resolver as the bytes of the platform's encoding.
std::string TextOf(const QLineEdit* edit);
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

// Events, each raised with its sender. A double click runs `handler` before
// the list's own handling, for the left, right or middle button inside the
// list's lines area; right and middle buttons change neither the current
// line nor the selection.
void SetClickEvent(QAbstractButton* button, std::function<void(QObject* sender)> handler);
void SetDoubleClickEvent(QListWidget* list, std::function<void(QObject* sender)> handler);

#endif

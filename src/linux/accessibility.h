// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: what assistive technology is told about the windows, the fields
// and the list.
#ifndef TERVALO_ACCESSIBILITY_H
#define TERVALO_ACCESSIBILITY_H

// From then on, every top-level form is a window (AT-SPI "frame") rather
// than Qt's "filler", a field's text is one attribute run from its start to
// its end, and a list box is a multi-selectable list whose line claims the
// focus only while the list has it. Called once before the first
// window exists; later calls do nothing.
void DescribeControlsToAssistiveTechnology();

class QListWidget;

// Called as a list box's destruction starts: its lines' interfaces become
// invalid and go while the list is still whole, not once Qt tells of a
// list half gone.
void ForgetListLines(const QListWidget* list);

class QString;
class QWidget;

// A text the program writes into a control that has not the focus (a
// lookup's answer) is announced to the screen reader, which speaks a text
// change only in the focused control. Qt 6.8 and later only: Qt 6.4 has no
// announcement. An empty text announces nothing.
void AnnounceWrittenText(QWidget* control, const QString& text);

#endif

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the help window.
#ifndef TERVALO_HELP_FORM_H
#define TERVALO_HELP_FORM_H

class ApplicationObject;
class QPlainTextEdit;
class QWidget;

// A plain record, released with its window.
struct HelpForm {
    QWidget* Window = nullptr;
    QPlainTextEdit* HelpMemo = nullptr;
};

// Builds one help window, hidden, and stores its record into `record` first.
// The window deletes itself, its text box and the record when closed.
void NewHelpForm(HelpForm*& record, ApplicationObject* parent);

#endif

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the help window's record; each platform's window layer builds it.
#ifndef TERVALO_HELP_FORM_H
#define TERVALO_HELP_FORM_H

#include "control_kinds.h"

// A plain record, released with its window.
struct HelpForm {
    Form* Window = nullptr;
    Memo* HelpMemo = nullptr;
};

// Builds one help window, hidden, and stores its record into `record` first.
// The window releases its text box and the record when it is closed.
void NewHelpForm(HelpForm*& record, ApplicationObject* parent);

#endif

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the main menu's help item.
#include "controls.h"
#include "help_form.h"
#include "main_form.h"

void HelpMenuClick(MainForm* /*self*/, Sender* /*sender*/) {
    // A new window each time; nothing keeps the record but the window.
    HelpForm* help = nullptr;
    NewHelpForm(help, Application);
    ShowForm(help->Window);
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: copying the list's current line to the clipboard.
#include <string>

#include "controls.h"
#include "main_form.h"

void AddressListDblClick(MainForm* self, Sender* /*sender*/) {
    const std::string line = CurrentLineText(self->AddressList);
    // Every double click empties the clipboard, also with nothing to copy.
    PutTextOnClipboard(line);
}

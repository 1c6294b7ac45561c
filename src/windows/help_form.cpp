// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the help window.
#include "help_form.h"

#include "application.h"
#include "edit_box.h"
#include "form.h"
#include "help_form_layout.h"
#include "help_text.h"
#include "text_encoding.h"

void NewHelpForm(HelpForm*& record, ApplicationObject* parent) {
    record = new HelpForm{};
    HelpForm* self = record;

    auto* form = new Form(parent, kHelpCaption);
    form->SetPosition(kHelpFormLeft, kHelpFormTop);
    self->Window = form;
    form->ReleaseWithWindow(self);
    // A caption with the close button and a sizing border, nothing more.
    form->ChangeStyle(WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0);
    form->SetClientSize(kHelpFormWidth, kHelpFormHeight);

    auto* memo = new Memo(form);
    memo->SetPosition(kHelpMemoPlace.left, kHelpMemoPlace.top);
    memo->SetSize(kHelpMemoPlace.width, kHelpMemoPlace.height);
    self->HelpMemo = memo;
    // CR LF is the edit box's own line end: the text goes in as it is.
    memo->SetText(WideOf(HelpText()));
    memo->SetColour(COLOR_WINDOW);
}

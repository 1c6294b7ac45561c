// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the main window.
#include "main_form.h"

#include <memory>

#include "application.h"
#include "button.h"
#include "edit_box.h"
#include "form.h"
#include "label.h"
#include "list_box.h"
#include "main_form_layout.h"
#include "menu_bar.h"
#include "text_encoding.h"

namespace {

using Handler = void (*)(MainForm*, Sender*);

Event EventOf(Handler handler, MainForm* context, Sender* sender) {
    return [handler, context, sender] { handler(context, sender); };
}

// At its place in the layout table; a label keeps the size fitted to its text.
void Place(Component* control, const ControlPlace& at) {
    control->SetPosition(at.left, at.top);
    if (at.width > 0) {
        control->SetSize(at.width, at.height);
    }
}

Label* NewFittedLabel(Form* form, const ControlPlace& at) {
    auto* label = new Label(form, WideOf(at.text));
    Place(label, at);
    label->SetAutoSize(true);
    return label;
}

Button* NewButton(Form* form, const ControlPlace& at) {
    auto* button = new Button(form, WideOf(at.text));
    Place(button, at);
    return button;
}

EditField* NewField(Form* form, const ControlPlace& at) {
    auto* edit = new EditField(form);
    Place(edit, at);
    edit->SetText(WideOf(at.text));
    return edit;
}

}  // namespace

void NewMainForm(MainForm*& record, ApplicationObject* parent) {
    record = new MainForm{};
    MainForm* self = record;

    auto* form = new Form(parent, kMainFormCaption);
    form->SetPosition(kMainFormLeft, kMainFormTop);
    self->Window = form;
    form->ReleaseWithWindow(self);
    // Before the menu bar exists, which then takes its height from these.
    form->SetClientSize(kMainFormWidth, kMainFormHeight);

    auto menu = std::make_unique<MenuBar>(std::vector<std::wstring>{WideOf(kHelpCaption), L""});
    self->MainMenu = menu.get();
    form->AttachMenu(std::move(menu));
    self->MainMenu->SetOnChoose(0, EventOf(HelpMenuClick, self, self->MainMenu));

    self->HostLabel = NewFittedLabel(form, MainFormPlace("HostLabel"));
    self->AddressLabel = NewFittedLabel(form, MainFormPlace("AddressLabel"));
    self->SecondsCaptionLabel = NewFittedLabel(form, MainFormPlace("SecondsCaptionLabel"));
    self->ElapsedLabel = NewFittedLabel(form, MainFormPlace("ElapsedLabel"));
    // The first control with a tab stop: the window gives it the focus first.
    self->HostGoButton = NewButton(form, MainFormPlace("HostGoButton"));
    self->HostEdit = NewField(form, MainFormPlace("HostEdit"));
    self->AddressEdit = NewField(form, MainFormPlace("AddressEdit"));
    self->AddressGoButton = NewButton(form, MainFormPlace("AddressGoButton"));
    self->MyIpButton = NewButton(form, MainFormPlace("MyIpButton"));

    auto* list = new ListBox(form);
    Place(list, MainFormPlace("AddressList"));
    self->AddressList = list;
    list->SetColour(COLOR_WINDOW);
    self->HostEdit->SetColour(COLOR_WINDOW);
    self->AddressEdit->SetColour(COLOR_WINDOW);

    self->AddressGoButton->SetOnClick(EventOf(AddressToHostClick, self, self->AddressGoButton));
    self->HostGoButton->SetOnClick(EventOf(HostToAddressClick, self, self->HostGoButton));
    self->MyIpButton->SetOnClick(EventOf(MyIpClick, self, self->MyIpButton));
    list->SetOnDoubleClick(EventOf(AddressListDblClick, self, list));
}

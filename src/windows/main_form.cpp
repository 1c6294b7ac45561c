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
#include "menu_bar.h"

namespace {

using Handler = void (*)(MainForm*, Sender*);

Event EventOf(Handler handler, MainForm* context, Sender* sender) {
    return [handler, context, sender] { handler(context, sender); };
}

Label* NewFittedLabel(Form* form, const wchar_t* text, int left, int top) {
    auto* label = new Label(form, text);
    label->SetPosition(left, top);
    label->SetAutoSize(true);
    return label;
}

Button* NewButton(Form* form, const wchar_t* text, int left, int top) {
    auto* button = new Button(form, text);
    button->SetPosition(left, top);
    return button;
}

// The height stays the kind's own.
EditField* NewField(Form* form, int left, int top) {
    auto* edit = new EditField(form);
    edit->SetPosition(left, top);
    edit->SetSize(153, 0);
    return edit;
}

}  // namespace

void NewMainForm(MainForm*& record, ApplicationObject* parent) {
    record = new MainForm{};
    MainForm* self = record;

    auto* form = new Form(parent, "Конвертор Tervalo");
    form->SetPosition(339, 133);
    self->Window = form;
    form->ReleaseWithWindow(self);
    // Before the menu bar exists, which then takes its height from these.
    form->SetClientSize(325, 208);

    auto menu = std::make_unique<MenuBar>(std::vector<std::wstring>{L"HELP", L""});
    self->MainMenu = menu.get();
    form->AttachMenu(std::move(menu));
    self->MainMenu->SetOnChoose(0, EventOf(HelpMenuClick, self, self->MainMenu));

    self->HostLabel = NewFittedLabel(form, L"Host", 32, 24);
    self->AddressLabel = NewFittedLabel(form, L"IP adres", 16, 48);
    self->SecondsCaptionLabel = NewFittedLabel(form, L"Время cекунд:", 80, 72);
    self->ElapsedLabel = NewFittedLabel(form, L"0000", 184, 72);
    // The first control with a tab stop: the window gives it the focus first.
    self->HostGoButton = NewButton(form, L"GO", 240, 16);
    self->HostEdit = NewField(form, 80, 16);
    self->HostEdit->SetText(L"localhost");
    self->AddressEdit = NewField(form, 80, 40);
    self->AddressEdit->SetText(L"127.0.0.1");
    self->AddressGoButton = NewButton(form, L"GO", 240, 40);
    self->MyIpButton = NewButton(form, L"MY IP", 240, 96);

    auto* list = new ListBox(form);
    list->SetPosition(80, 96);
    list->SetSize(153, 80);
    self->AddressList = list;
    list->SetColour(COLOR_WINDOW);
    self->HostEdit->SetColour(COLOR_WINDOW);
    self->AddressEdit->SetColour(COLOR_WINDOW);

    self->AddressGoButton->SetOnClick(EventOf(AddressToHostClick, self, self->AddressGoButton));
    self->HostGoButton->SetOnClick(EventOf(HostToAddressClick, self, self->HostGoButton));
    self->MyIpButton->SetOnClick(EventOf(MyIpClick, self, self->MyIpButton));
    list->SetOnDoubleClick(EventOf(AddressListDblClick, self, list));
}

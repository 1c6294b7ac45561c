// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the main window.
#include "main_form.h"

#include <memory>

#include "application.h"
#include "button.h"
#include "edit_box.h"
#include "fonts.h"
#include "form.h"
#include "label.h"
#include "layout_scale.h"
#include "list_box.h"
#include "main_form_layout.h"
#include "menu_bar.h"
#include "text_encoding.h"

namespace {

using Handler = void (*)(MainForm*, Sender*);

// The closure copies the plain pointers and owns nothing, so the record and the sender must still
// exist whenever the event is raised.
Event EventOf(Handler handler, MainForm* context, Sender* sender) {
    return [handler, context, sender] { handler(context, sender); };
}

// The layout in pixels of the font the texts draw with: the table's own
// with the classic system font, grown in proportion with a larger one, so
// that no fitted label reaches into the control beside it.
class Layout {
public:
    explicit Layout(double scale) : scale_(scale) {}
    int operator()(int pixels) const { return Scaled(pixels, scale_); }

    // A control's place and size; a label's size comes from its text.
    ControlRect At(const ControlPlace& at) const {
        return ControlRect{(*this)(at.left), (*this)(at.top), (*this)(at.width),
                           (*this)(at.height)};
    }

private:
    double scale_;
};

Label* NewFittedLabel(Form* form, const Layout& layout, const ControlPlace& at) {
    // Made at the size its text takes, so that the fit after changes nothing.
    const std::wstring text = WideOf(at.text);
    ControlRect place = layout.At(at);
    const SIZE fitted = Label::FittedSize(text);
    place.width = fitted.cx;
    place.height = fitted.cy;
    auto* label = new Label(form, text, place);
    label->SetAutoSize(true);
    return label;
}

Button* NewButton(Form* form, const Layout& layout, const ControlPlace& at) {
    return new Button(form, WideOf(at.text), layout.At(at));
}

EditField* NewField(Form* form, const Layout& layout, const ControlPlace& at) {
    auto* edit = new EditField(form, layout.At(at));
    edit->SetText(WideOf(at.text));
    return edit;
}

}  // namespace

void NewMainForm(MainForm*& record, ApplicationObject* parent) {
    record = new MainForm{};
    MainForm* self = record;

    const Layout px(LayoutScale(MeasureTextFont(), kSystemFont1251));
    auto menu = std::make_unique<MenuBar>(std::vector<std::wstring>{WideOf(kHelpCaption), L""});
    self->MainMenu = menu.get();
    auto* form =
        new Form(parent, kMainFormCaption,
                 FormPlace{kMainFormLeft, kMainFormTop, px(kMainFormWidth), px(kMainFormHeight)},
                 std::move(menu));
    self->Window = form;
    form->ReleaseWithWindow(self);
    self->MainMenu->SetOnChoose(0, EventOf(HelpMenuClick, self, self->MainMenu));

    self->HostLabel = NewFittedLabel(form, px, MainFormPlace("HostLabel"));
    self->AddressLabel = NewFittedLabel(form, px, MainFormPlace("AddressLabel"));
    self->SecondsCaptionLabel = NewFittedLabel(form, px, MainFormPlace("SecondsCaptionLabel"));
    self->ElapsedLabel = NewFittedLabel(form, px, MainFormPlace("ElapsedLabel"));
    // The first control with a tab stop: the window gives it the focus first.
    self->HostGoButton = NewButton(form, px, MainFormPlace("HostGoButton"));
    self->HostEdit = NewField(form, px, MainFormPlace("HostEdit"));
    self->AddressEdit = NewField(form, px, MainFormPlace("AddressEdit"));
    self->AddressGoButton = NewButton(form, px, MainFormPlace("AddressGoButton"));
    self->MyIpButton = NewButton(form, px, MainFormPlace("MyIpButton"));

    auto* list = new ListBox(form, px.At(MainFormPlace("AddressList")));
    self->AddressList = list;
    list->SetColour(COLOR_WINDOW);
    self->HostEdit->SetColour(COLOR_WINDOW);
    self->AddressEdit->SetColour(COLOR_WINDOW);

    self->AddressGoButton->SetOnClick(EventOf(AddressToHostClick, self, self->AddressGoButton));
    self->HostGoButton->SetOnClick(EventOf(HostToAddressClick, self, self->HostGoButton));
    self->MyIpButton->SetOnClick(EventOf(MyIpClick, self, self->MyIpButton));
    list->SetOnDoubleClick(EventOf(AddressListDblClick, self, list));
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the help window.
#include "help_form.h"

#include "application.h"
#include "edit_box.h"
#include "fonts.h"
#include "form.h"
#include "help_form_layout.h"
#include "help_text.h"
#include "layout_scale.h"
#include "text_encoding.h"

namespace {

// How much lower the text's last display line ends than the part of the box
// that shows lines (its formatting rectangle); 0 or less where all show.
int HiddenTextHeight(const Memo* memo) {
    HWND box = memo->Handle();
    const auto length = static_cast<WPARAM>(GetWindowTextLengthW(box));
    const auto lines = static_cast<WPARAM>(SendMessageW(box, EM_GETLINECOUNT, 0, 0));
    if (length == 0 || lines < 2) {
        return 0;
    }
    const auto topOf = [box](WPARAM line) {
        const LRESULT first = SendMessageW(box, EM_LINEINDEX, line, 0);
        const LRESULT at = SendMessageW(box, EM_POSFROMCHAR, static_cast<WPARAM>(first), 0);
        return static_cast<int>(static_cast<short>(HIWORD(at)));
    };
    const int lineHeight = topOf(1) - topOf(0);
    RECT shown{};
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&shown));
    return topOf(lines - 1) + lineHeight - shown.bottom;
}

}  // namespace

void NewHelpForm(HelpForm*& record, ApplicationObject* parent) {
    record = new HelpForm{};
    HelpForm* self = record;

    auto* form = new Form(parent, kHelpCaption);
    form->SetPosition(kHelpFormLeft, kHelpFormTop);
    self->Window = form;
    form->ReleaseWithWindow(self);
    // A caption with the close button and a sizing border, nothing more.
    form->ChangeStyle(WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0);
    // The text box's font is ours to choose: the message font, with which
    // the whole text fits the box on a Russian Windows at 96 dpi. A larger
    // one (a higher dpi) grows the window and the box in proportion.
    const std::wstring text = WideOf(HelpText());
    HFONT font = MessageFontFor(text);
    const double scale = LayoutScale(MeasureFont(font), kMessageFont96);
    const auto px = [scale](int pixels) { return Scaled(pixels, scale); };
    form->SetClientSize(px(kHelpFormWidth), px(kHelpFormHeight));

    auto* memo = new Memo(form, ControlRect{px(kHelpMemoPlace.left), px(kHelpMemoPlace.top),
                                            px(kHelpMemoPlace.width), px(kHelpMemoPlace.height)});
    self->HelpMemo = memo;
    memo->SetFont(font);
    // CR LF is the edit box's own line end: the text goes in as it is.
    memo->SetText(text);
    memo->SetColour(COLOR_WINDOW);
    // A font that still needs more lines than the box shows: the box and
    // the window grow by them.
    const int missing = HiddenTextHeight(memo);
    if (missing > 0) {
        memo->SetSize(px(kHelpMemoPlace.width), px(kHelpMemoPlace.height) + missing);
        form->SetClientSize(px(kHelpFormWidth), px(kHelpFormHeight) + missing);
    }
}

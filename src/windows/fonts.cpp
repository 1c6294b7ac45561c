// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: fonts that have the glyphs of the texts shown.
#include "fonts.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "text_encoding.h"

namespace {

bool IsCyrillic(wchar_t c) {
    return c >= 0x0400 && c <= 0x04ff;
}

// The characters to ask the font about: every control font Windows or Wine
// gives has the printable ASCII ones, so a text of those alone (digits,
// addresses, host names) costs no question.
std::wstring BeyondAscii(const std::wstring& text) {
    std::wstring asked;
    for (const wchar_t c : text) {
        if (c > L'~') {
            asked += c;
        }
    }
    return asked;
}

HFONT MessageFont(BYTE charset) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return nullptr;
    }
    LOGFONTW font = metrics.lfMessageFont;
    font.lfCharSet = charset;
    return CreateFontIndirectW(&font);
}

// One memory context, kept for the run, for every question to a font: a
// window's or the screen's context costs a round trip to the window system
// (Wine's server) each time. It has the screen's resolution and, like any
// window's, the system font by default.
HDC MeasuringContext() {
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

// The measuring context with a font selected (null: the default one), and
// the previous one back at the end.
class SelectedFont {
public:
    explicit SelectedFont(HFONT font)
        : dc_(MeasuringContext()),
          old_(SelectObject(dc_, font != nullptr ? font : GetStockObject(SYSTEM_FONT))) {}
    ~SelectedFont() { SelectObject(dc_, old_); }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ old_;
};

FontMeasure Measure(HDC dc) {
    const std::wstring letters = WideOf(kMeasuredLetters);
    SIZE size{};
    GetTextExtentPoint32W(dc, letters.data(), static_cast<int>(letters.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return FontMeasure{static_cast<int>(size.cx),
                       static_cast<int>(metrics.tmHeight + metrics.tmExternalLeading)};
}

// True where the font selected into `dc` has a glyph for every character
// of `text` beyond printable ASCII, which every control font has.
bool HasGlyphs(HDC dc, const std::wstring& text) {
    const std::wstring shown = BeyondAscii(text);
    if (shown.empty() || shown.size() > INT_MAX) {
        return true;
    }
    std::vector<WORD> glyphs(shown.size());
    if (GetGlyphIndicesW(dc, shown.data(), static_cast<int>(shown.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) {
        return true;
    }
    for (const WORD glyph : glyphs) {
        if (glyph == 0xffff) {
            return false;
        }
    }
    return true;
}

}  // namespace

HFONT MessageFontFor(const std::wstring& text) {
    // Each made when first needed and kept for the run: every control that
    // needs one shares it.
    if (std::any_of(text.begin(), text.end(), IsCyrillic)) {
        static const HFONT russian = MessageFont(RUSSIAN_CHARSET);
        return russian;
    }
    static const HFONT other = MessageFont(DEFAULT_CHARSET);
    return other;
}

HFONT FontNeededFor(const std::wstring& text) {
    if (BeyondAscii(text).empty()) {
        return nullptr;
    }
    // A control given no font draws with a context's default.
    const SelectedFont standard(nullptr);
    return HasGlyphs(standard.dc(), text) ? nullptr : MessageFontFor(text);
}

SIZE TextExtent(HFONT font, const std::wstring& text) {
    SIZE extent{0, 0};
    if (!text.empty() && text.size() <= INT_MAX) {
        const SelectedFont selected(font);
        GetTextExtentPoint32W(selected.dc(), text.data(), static_cast<int>(text.size()), &extent);
    }
    return extent;
}

FontMeasure MeasureFont(HFONT font) {
    const SelectedFont selected(font);
    return Measure(selected.dc());
}

FontMeasure MeasureTextFont() {
    const std::wstring letters = WideOf(kMeasuredLetters);
    {
        const SelectedFont system(nullptr);
        if (HasGlyphs(system.dc(), letters)) {
            return Measure(system.dc());
        }
    }
    const SelectedFont message(MessageFontFor(letters));
    return Measure(message.dc());
}

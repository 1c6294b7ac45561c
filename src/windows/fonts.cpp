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

// A screen context with a font selected, and the previous one back at the end.
class ScreenFont {
public:
    explicit ScreenFont(HFONT font) : dc_(GetDC(nullptr)), old_(SelectObject(dc_, font)) {}
    ~ScreenFont() {
        SelectObject(dc_, old_);
        ReleaseDC(nullptr, dc_);
    }
    ScreenFont(const ScreenFont&) = delete;
    ScreenFont& operator=(const ScreenFont&) = delete;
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

HFONT FontNeededFor(HWND control, const std::wstring& text) {
    if (control == nullptr) {
        return nullptr;
    }
    if (BeyondAscii(text).empty()) {
        return nullptr;
    }
    // A control given no font draws with its device context's default.
    HDC dc = GetDC(control);
    const bool drawn = HasGlyphs(dc, text);
    ReleaseDC(control, dc);
    return drawn ? nullptr : MessageFontFor(text);
}

FontMeasure MeasureFont(HFONT font) {
    const ScreenFont screen(font);
    return Measure(screen.dc());
}

FontMeasure MeasureTextFont() {
    const std::wstring letters = WideOf(kMeasuredLetters);
    {
        const ScreenFont system(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
        if (HasGlyphs(system.dc(), letters)) {
            return Measure(system.dc());
        }
    }
    const ScreenFont message(MessageFontFor(letters));
    return Measure(message.dc());
}

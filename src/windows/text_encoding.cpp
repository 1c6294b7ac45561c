// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: texts between UTF-8, UTF-16 and the ANSI code page.
#include "text_encoding.h"

#include <windows.h>

#include <climits>

namespace {

// Converts in two calls: the first, without a buffer, only returns the length needed. As the input
// length is passed explicitly, a NUL inside the text is converted like any other character and no
// terminator is added.
std::wstring WideFrom(UINT codePage, const std::string& text) {
    if (text.empty() || text.size() > INT_MAX) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int wideLength = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    if (wideLength <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), wideLength);
    return wide;
}

std::string BytesFrom(UINT codePage, DWORD flags, const std::wstring& wide, BOOL* usedDefault) {
    // The API takes the length as an int and fails for 0, so such texts never reach it.
    if (wide.empty() || wide.size() > INT_MAX) {
        return {};
    }
    const int length = static_cast<int>(wide.size());
    const int byteLength =
        WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, nullptr, usedDefault);
    if (byteLength <= 0) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(byteLength), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), length, bytes.data(), byteLength, nullptr,
                        usedDefault);
    return bytes;
}

}  // namespace

std::wstring WideOf(const std::string& utf8) {
    return WideFrom(CP_UTF8, utf8);
}

std::string Utf8Of(const std::wstring& wide) {
    // For UTF-8 the API demands a null pointer here and fails if asked to report a default
    // character.
    return BytesFrom(CP_UTF8, 0, wide, nullptr);
}

std::optional<std::string> AnsiOf(const std::string& utf8) {
    // No best fit either: it would turn one letter into another silently.
    BOOL usedDefault = FALSE;
    std::string ansi = BytesFrom(CP_ACP, WC_NO_BEST_FIT_CHARS, WideOf(utf8), &usedDefault);
    // An empty text is a valid result only for an empty input; for any other input it means that a
    // conversion failed.
    if (usedDefault || ansi.empty() != utf8.empty()) {
        return std::nullopt;
    }
    return ansi;
}

std::string Utf8OfAnsi(const std::string& ansi) {
    return Utf8Of(WideFrom(CP_ACP, ansi));
}

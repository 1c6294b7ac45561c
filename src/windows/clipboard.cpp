// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: one plain-text item on the clipboard.
#include <windows.h>

#include <cstring>

#include "controls.h"
#include "text_encoding.h"

bool PutTextOnClipboard(const std::string& text) {
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    EmptyClipboard();
    if (text.empty()) {
        CloseClipboard();
        return true;
    }
    // CF_TEXT is in the ANSI code page; a line with a character it lacks
    // leaves the clipboard empty rather than holding another text.
    const std::optional<std::string> ansi = AnsiOf(text);
    if (!ansi) {
        CloseClipboard();
        return false;
    }
    // Moveable, as SetClipboardData requires of the block it takes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, ansi->size() + 1);
    if (block == nullptr) {
        CloseClipboard();
        return false;
    }
    void* bytes = GlobalLock(block);
    if (bytes == nullptr) {
        GlobalFree(block);
        CloseClipboard();
        return false;
    }
    std::memcpy(bytes, ansi->c_str(), ansi->size() + 1);
    GlobalUnlock(block);
    const bool taken = SetClipboardData(CF_TEXT, block) != nullptr;
    if (!taken) {
        // Refused, the block is still ours.
        GlobalFree(block);
    }
    CloseClipboard();
    return taken;
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo test driver's hook library. Loaded into the program's thread by a
// WH_GETMESSAGE hook, it answers the driver's requests from there: menus, the
// system menu, icons, window classes, the focus, the dpi the program draws at,
// Windows Sockets' answer there, and which characters reach the original
// procedure of a standard control.
#include <winsock2.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "answer_text.h"
#include "probe.h"

// The hooks the driver looks up by name. Declared apart, as clang-format 14
// and 19 agree on laying out a declaration, not such a definition.
extern "C" {
__declspec(dllexport) LRESULT CALLBACK RefuseHook(int code, WPARAM wParam, LPARAM lParam);
__declspec(dllexport) LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam);
}

namespace {

HWND WindowOf(const char* text) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::strtoull(text, nullptr, 0)));
}

// One line per item: id, state, type, submenu, text.
std::string MenuItems(HMENU menu) {
    if (menu == nullptr) {
        return "none";
    }
    const int count = GetMenuItemCount(menu);
    std::string out = "count=" + std::to_string(count);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        // Fresh for each item, because GetMenuItemInfoW overwrites cch with the text's length; a
        // reused structure would cut the next text to the length of this one. Text beyond 255
        // characters is cut.
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU;
        item.dwTypeData = text;
        item.cch = 255;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item);
        out += "|id=" + Hex(item.wID) + ",state=" + Hex(item.fState) + ",type=" + Hex(item.fType) +
               ",sub=" + (item.hSubMenu != nullptr ? "1" : "0") + ",text=" + Utf8(text);
    }
    return out;
}

// The colour bitmap's size and depth, and a checksum of its pixels and mask
// as 32-bit pixels, so that two icon handles can be compared by picture.
std::string IconFacts(HICON icon) {
    if (icon == nullptr) {
        return "none";
    }
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) {
        return "unreadable";
    }
    std::string out;
    // One running sum covers the colour bitmap and then the mask, so icons that differ only in
    // transparency can be told apart too. Each byte is mixed in before the multiplication, which
    // makes the order of the pixels count.
    unsigned long long sum = 1469598103934665603ULL;
    for (HBITMAP bitmap : {info.hbmColor, info.hbmMask}) {
        BITMAP facts{};
        if (bitmap == nullptr || GetObjectW(bitmap, sizeof facts, &facts) == 0) {
            continue;
        }
        if (bitmap == info.hbmColor) {
            out = "size=" + std::to_string(facts.bmWidth) + "x" + std::to_string(facts.bmHeight);
        }
        BITMAPINFO header{};
        header.bmiHeader.biSize = sizeof header.bmiHeader;
        header.bmiHeader.biWidth = facts.bmWidth;
        header.bmiHeader.biHeight = facts.bmHeight;
        header.bmiHeader.biPlanes = 1;
        header.bmiHeader.biBitCount = 32;
        header.bmiHeader.biCompression = BI_RGB;
        // At 32 bits a pixel the rows need no padding, so width * height * 4 is exact: 16 x 16
        // takes 1024 bytes. GetDIBits converts to that format, so bitmaps of different depths are
        // summed alike.
        std::string pixels(static_cast<std::size_t>(facts.bmWidth * facts.bmHeight * 4), '\0');
        HDC dc = GetDC(nullptr);
        GetDIBits(dc, bitmap, 0, static_cast<UINT>(facts.bmHeight), pixels.data(), &header,
                  DIB_RGB_COLORS);
        ReleaseDC(nullptr, dc);
        for (const char c : pixels) {
            sum = (sum ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        }
    }
    // GetIconInfo hands out copies of both bitmaps that the caller has to delete; the icon itself
    // is left alone.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return out + ",pixels=" + Hex(sum);
}

// The icon group "MAINICON" of the program file: each image's size, colour
// count and bit depth.
std::string MainIconResource() {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    if (found == nullptr) {
        return "none";
    }
#pragma pack(push, 2)
    // The layout stored in the file. Packed to 2 bytes, an entry takes 4 + 4 + 4 + 2 = 14 bytes;
    // default alignment would pad it to 16, and entries after the first would be read from the
    // wrong place.
    struct Entry {
        BYTE width, height, colours, reserved;
        WORD planes, bits;
        DWORD bytes;
        WORD id;
    };
    struct Group {
        WORD reserved, type, count;
        Entry entries[1];
    };
#pragma pack(pop)
    const auto* group = static_cast<const Group*>(LockResource(LoadResource(module, found)));
    std::string out = "images=" + std::to_string(group->count);
    // Group declares one entry, but as many as count says follow in the resource, so they are
    // reached through a pointer. Width and height are single bytes, in which 256 is stored as 0.
    const Entry* entries = group->entries;
    for (unsigned i = 0; i < group->count; ++i) {
        out += '|';
        out += std::to_string(entries[i].width);
        out += 'x';
        out += std::to_string(entries[i].height);
        out += ",colours=";
        out += std::to_string(entries[i].colours);
        out += ",bits=";
        out += std::to_string(entries[i].bits);
    }
    return out;
}

// Looks the class up for the program's own module, which works because this code runs in its
// process. The background is the raw member: a brush handle, or a system colour's index plus one,
// such as 0x10 for COLOR_BTNFACE (15).
std::string ClassFacts(const char* name) {
    wchar_t wide[128] = {};
    MultiByteToWideChar(CP_UTF8, 0, name, -1, wide, 127);
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), wide, &info)) {
        return "none";
    }
    const bool arrow = info.hCursor == LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    return "style=" + Hex(info.style) + ",arrow=" + (arrow ? "1" : "0") +
           ",background=" + Hex(reinterpret_cast<std::uintptr_t>(info.hbrBackground));
}

// The window's whole text.
std::wstring TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

// A device context of the window with the font the window draws with: its
// own (WM_GETFONT), else the context's default.
struct FontContext {
    explicit FontContext(HWND w) : window(w), dc(GetDC(w)) {
        if (auto font = reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0))) {
            set = true;
            old = SelectObject(dc, font);
        }
    }
    ~FontContext() {
        if (set) {
            SelectObject(dc, old);
        }
        ReleaseDC(window, dc);
    }
    FontContext(const FontContext&) = delete;
    FontContext& operator=(const FontContext&) = delete;
    HWND window;
    HDC dc;
    bool set = false;
    HGDIOBJ old = nullptr;
};

// The font a control draws its text with, the letters' width the layout
// scale measures, and the characters of its text the font has no glyph for.
std::string FontFacts(HWND window) {
    const FontContext context(window);
    TEXTMETRICW metrics{};
    GetTextMetricsW(context.dc, &metrics);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(context.dc, LF_FACESIZE, face);
    const std::wstring letters =
        L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
        L"\u0410\u0411\u0412\u0413\u0414\u0415\u0416\u0417\u0418\u0419\u041a\u041b\u041c"
        L"\u041d\u041e\u041f\u0420\u0421\u0422\u0423\u0424\u0425\u0426\u0427\u0428\u0429"
        L"\u042a\u042b\u042c\u042d\u042e\u042f\u0430\u0431\u0432\u0433\u0434\u0435\u0436"
        L"\u0437\u0438\u0439\u043a\u043b\u043c\u043d\u043e\u043f\u0440\u0441\u0442\u0443"
        L"\u0444\u0445\u0446\u0447\u0448\u0449\u044a\u044b\u044c\u044d\u044e\u044f";
    SIZE size{};
    GetTextExtentPoint32W(context.dc, letters.data(), static_cast<int>(letters.size()), &size);
    std::wstring shown;
    for (const wchar_t c : TextOf(window)) {
        if (c >= L' ') {
            shown += c;
        }
    }
    std::string missing;
    if (!shown.empty()) {
        std::wstring glyphs(shown.size(), L'\0');
        GetGlyphIndicesW(context.dc, shown.data(), static_cast<int>(shown.size()),
                         reinterpret_cast<WORD*>(glyphs.data()), GGI_MARK_NONEXISTING_GLYPHS);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (glyphs[i] == 0xffff && missing.find(Hex(shown[i])) == std::string::npos) {
                Join(missing, " ", Hex(shown[i]));
            }
        }
    }
    return "face=" + Utf8(face) + ",set=" + (context.set ? "1" : "0") +
           ",height=" + std::to_string(metrics.tmHeight) +
           ",spacing=" + std::to_string(metrics.tmHeight + metrics.tmExternalLeading) +
           ",charset=" + std::to_string(metrics.tmCharSet) + ",letters=" + std::to_string(size.cx) +
           ",missing=" + missing;
}

// A multi-line edit box: its display lines, and the bottom of the last one
// (the one after the text's final line end) against the client area's.
std::string TextBoxFit(HWND box) {
    const FontContext context(box);
    TEXTMETRICW metrics{};
    GetTextMetricsW(context.dc, &metrics);
    const auto length = static_cast<WPARAM>(GetWindowTextLengthW(box));
    LRESULT at = SendMessageW(box, EM_POSFROMCHAR, length, 0);
    if (at == -1 && length > 0) {
        at = SendMessageW(box, EM_POSFROMCHAR, length - 1, 0);
    }
    RECT client{};
    GetClientRect(box, &client);
    RECT format{};
    SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const int top = static_cast<short>(HIWORD(at));
    return "lines=" + std::to_string(SendMessageW(box, EM_GETLINECOUNT, 0, 0)) +
           ",last=" + std::to_string(static_cast<short>(LOWORD(at))) + ":" + std::to_string(top) +
           ",bottom=" + std::to_string(top + metrics.tmHeight) +
           ",client=" + std::to_string(client.bottom) + ",format=" + std::to_string(format.bottom);
}

// A label's text measured in its own device context, plus one each way:
// the size it should have.
std::string Extent(HWND label) {
    const std::wstring text = TextOf(label);
    const FontContext context(label);
    SIZE size{};
    GetTextExtentPoint32W(context.dc, text.data(), static_cast<int>(text.size()), &size);
    return std::to_string(size.cx + 1) + "x" + std::to_string(size.cy + 1);
}

// What the parent answers a control's request for its colours: text and
// background colours set in the device context, and the brush's colour.
std::string Colours(HWND control) {
    wchar_t name[64] = {};
    GetClassNameW(control, name, 63);
    const std::wstring kind = name;
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    // Static is the default: a read-only edit control asks its parent with this message as well,
    // and a class not matched below is treated the same way. The class name has to contain EDIT or
    // LISTBOX in capitals, so longer names that keep the word match too.
    UINT message = WM_CTLCOLORSTATIC;
    if (kind.find(L"EDIT") != std::wstring::npos && (style & ES_READONLY) == 0) {
        message = WM_CTLCOLOREDIT;
    } else if (kind.find(L"LISTBOX") != std::wstring::npos) {
        message = WM_CTLCOLORLISTBOX;
    }
    HDC screen = GetDC(nullptr);
    // A memory device context to pass along in the message: the parent leaves its colours in it
    // and nothing is drawn on the screen. They are read back before DeleteDC.
    HDC dc = CreateCompatibleDC(screen);
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(control), message,
                                                             reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(control)));
    LOGBRUSH facts{};
    GetObjectW(brush, sizeof facts, &facts);
    const std::string out = "text=" + Hex(GetTextColor(dc)) + ",background=" + Hex(GetBkColor(dc)) +
                            ",mode=" + std::to_string(GetBkMode(dc)) +
                            ",brush=" + Hex(facts.lbColor);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return out;
}

// The characters that reach a window's original procedure through
// CallWindowProcW: the program's import of it, redirected here.
using CallProc = LRESULT(WINAPI*)(WNDPROC, HWND, UINT, WPARAM, LPARAM);
// Null until WatchCharacters has redirected the import, so it also tells both hooks whether
// characters are being watched.
CallProc realCallWindowProcW = nullptr;
std::string charLog;

LRESULT WINAPI CountingCallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) {
    // The window is written in hex and the character code in decimal, so an "a" typed into window
    // 0x1234 adds "0x1234:97". The limit keeps an unread log from growing: once it reaches 4000
    // bytes, new entries are dropped while the call still goes through.
    if (message == WM_CHAR && charLog.size() < 4000) {
        Join(charLog, " ",
             Hex(reinterpret_cast<std::uintptr_t>(window)) + ":" + std::to_string(wParam));
    }
    return realCallWindowProcW(proc, window, message, wParam, lParam);
}

std::string WatchCharacters() {
    // The redirection is done once per process; asking again only empties the log.
    if (realCallWindowProcW != nullptr) {
        charLog.clear();
        return "watching";
    }
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    const auto* import =
        reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
    // The loader has written each imported function's address into the program's import table, so
    // the slot is found by comparing addresses, not names. An empty directory, or a descriptor
    // whose Name is 0, ends the search.
    const FARPROC target = GetProcAddress(GetModuleHandleW(L"user32.dll"), "CallWindowProcW");
    for (; dir.VirtualAddress != 0 && import->Name != 0; ++import) {
        auto* thunk = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        for (; thunk->u1.Function != 0; ++thunk) {
            if (reinterpret_cast<FARPROC>(thunk->u1.Function) != target) {
                continue;
            }
            // The library must outlive the hook once the program calls into it.
            HMODULE self = nullptr;
            GetModuleHandleExW(
                GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                reinterpret_cast<LPCWSTR>(&WatchCharacters), &self);
            DWORD old = 0;
            VirtualProtect(&thunk->u1.Function, sizeof thunk->u1.Function, PAGE_READWRITE, &old);
            // Set before the slot is changed, since CountingCallWindowProcW calls through it from
            // the first redirected call on.
            realCallWindowProcW = reinterpret_cast<CallProc>(reinterpret_cast<void*>(target));
            thunk->u1.Function = reinterpret_cast<std::uintptr_t>(&CountingCallWindowProcW);
            VirtualProtect(&thunk->u1.Function, sizeof thunk->u1.Function, old, &old);
            charLog.clear();
            return "watching";
        }
    }
    return "no import of CallWindowProcW";
}

// Windows Sockets' addresses for a name in the program's own process:
// Wine 10 orders several addresses anew in each process.
std::string Addresses(const char* name) {
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        return "no sockets";
    }
    std::string out;
    if (const hostent* answer = gethostbyname(name)) {
        for (char** entry = answer->h_addr_list; *entry != nullptr; ++entry) {
            in_addr address{};
            std::memcpy(&address, *entry, sizeof address);
            Join(out, ",", inet_ntoa(address));
        }
    }
    WSACleanup();
    return out.empty() ? "none" : out;
}

std::string Answer(const char* request) {
    char verb[32] = {};
    char argument[256] = {};
    char second[64] = {};
    std::sscanf(request, "%31s %255s %63s", verb, argument, second);
    const std::string what = verb;
    if (what == "menu") {
        return MenuItems(GetMenu(WindowOf(argument)));
    }
    if (what == "sysmenu") {
        return MenuItems(GetSystemMenu(WindowOf(argument), FALSE));
    }
    if (what == "icons") {
        HWND window = WindowOf(argument);
        const auto big = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
        const auto small = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
        return "big=" + IconFacts(big) +
               ",bighandle=" + Hex(reinterpret_cast<std::uintptr_t>(big)) +
               "|small=" + IconFacts(small);
    }
    if (what == "mainicon") {
        HICON loaded = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
        return MainIconResource() + "|loaded=" + IconFacts(loaded);
    }
    if (what == "class") {
        return ClassFacts(argument);
    }
    if (what == "extent") {
        return Extent(WindowOf(argument));
    }
    if (what == "colours") {
        return Colours(WindowOf(argument));
    }
    if (what == "font") {
        return FontFacts(WindowOf(argument));
    }
    if (what == "addresses") {
        return Addresses(argument);
    }
    if (what == "dpi") {
        // The dpi the program draws at: 96 where Wine scales it up.
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return std::to_string(dpi);
    }
    if (what == "text-box-fit") {
        return TextBoxFit(WindowOf(argument));
    }
    if (what == "set-syscolour") {
        // Wine keeps the colours per process: set them where they are read.
        const int index = static_cast<int>(std::strtol(argument, nullptr, 0));
        const auto colour = static_cast<COLORREF>(std::strtoul(second, nullptr, 0));
        return SetSysColors(1, &index, &colour) ? "ok" : "refused";
    }
    if (what == "focus") {
        return Hex(reinterpret_cast<std::uintptr_t>(GetFocus()));
    }
    if (what == "watch-chars") {
        return WatchCharacters();
    }
    if (what == "chars") {
        std::string log = charLog;
        charLog.clear();
        return log.empty() ? "none" : log;
    }
    return "unknown request";
}

UINT probeMessage = 0;

}  // namespace

// While characters are watched, the click notices the window procedures
// are sent (WM_COMMAND with BN_CLICKED from a button): "click:BUTTON".
extern "C" __declspec(dllexport) LRESULT CALLBACK SentHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // BN_CLICKED is 0, as is the high word for a menu command; the lParam, a control's handle or 0
    // for a menu, tells them apart. The code is tested first because the structure is read only
    // for HC_ACTION.
    if (code == HC_ACTION && realCallWindowProcW != nullptr && sent->message == WM_COMMAND &&
        HIWORD(sent->wParam) == BN_CLICKED && sent->lParam != 0 && charLog.size() < 4000) {
        Join(charLog, " ", "click:" + Hex(static_cast<std::uintptr_t>(sent->lParam)));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The refusal the driver's "refuse" command sets up.
LRESULT CALLBACK RefuseHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        static RefuseBlock* block = [] {
            HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, kRefuseBlock);
            return mapping == nullptr
                       ? nullptr
                       : static_cast<RefuseBlock*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0,
                                                                 sizeof(RefuseBlock)));
        }();
        wchar_t name[64] = {};
        GetClassNameW(reinterpret_cast<HWND>(wParam), name, 63);
        const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        const bool named = create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName);
        if (block != nullptr && std::wcscmp(name, block->className) == 0 &&
            (block->caption[0] == L'\0' ||
             (named && std::wcscmp(create->lpszName, block->caption) == 0))) {
            InterlockedIncrement(&block->refused);
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    // While characters are watched, the mouse buttons' and the keys'
    // messages too, as the thread takes them: the driver waits for them.
    if (code == HC_ACTION && wParam == PM_REMOVE && realCallWindowProcW != nullptr &&
        charLog.size() < 4000) {
        const UINT number = message->message;
        const char* kind = nullptr;
        if (number >= WM_LBUTTONDOWN && number <= WM_MBUTTONDBLCLK) {
            kind = "mouse:";
        } else if (number == WM_KEYDOWN || number == WM_KEYUP || number == WM_SYSKEYDOWN ||
                   number == WM_SYSKEYUP) {
            kind = "key:";
        }
        if (kind != nullptr) {
            Join(charLog, " ",
                 kind + Hex(reinterpret_cast<std::uintptr_t>(message->hwnd)) + ":" + Hex(number));
        }
    }
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == probeMessage) {
        message->message = WM_NULL;
        HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, kProbeBlock);
        HANDLE done = OpenEventW(EVENT_MODIFY_STATE, FALSE, kProbeDone);
        if (mapping != nullptr && done != nullptr) {
            auto* block = static_cast<ProbeBlock*>(
                MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(ProbeBlock)));
            if (block != nullptr) {
                block->request[kRequestBytes - 1] = '\0';
                const std::string answer = Answer(block->request);
                const std::size_t bytes = std::min<std::size_t>(answer.size(), kAnswerBytes - 1);
                std::memcpy(block->answer, answer.data(), bytes);
                block->answer[bytes] = '\0';
                UnmapViewOfFile(block);
                SetEvent(done);
            }
        }
        if (mapping != nullptr) {
            CloseHandle(mapping);
        }
        if (done != nullptr) {
            CloseHandle(done);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // The same name gives the same number in every process of the session, so this matches
        // what the driver posts. It is registered at load, before a hook in this library can run.
        probeMessage = RegisterWindowMessageW(kProbeMessage);
    }
    return TRUE;
}

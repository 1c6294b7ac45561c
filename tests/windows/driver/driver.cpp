// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo test driver: drives the Windows program from outside, through the
// Windows API, under the same Wine server. It reads one command a line from
// standard input (fields separated by tabs), or one from its arguments, and
// answers each with one line. Texts are UTF-8 with \\, \r, \n and \t escaped.
//
//   find CLASS CAPTION            the first top-level window ("-": any caption), or 0
//   windows CLASS CAPTION         every such window, front to back
//   children WINDOW               the child windows, in creation order
//   info WINDOW                   class, text, styles, rectangles, owner, parent
//   text WINDOW | text1251 WINDOW the text, or its Windows-1251 bytes in hex
//   lb WINDOW                     count, current line (LB_GETCURSEL), caret, selection, lines
//   focus WINDOW                  the focus and active window of the window's thread
//   foreground                    the foreground window
//   send|post WINDOW MSG W L      SendMessageTimeout / PostMessage, numbers in any base
//   set-text WINDOW TEXT          WM_SETTEXT
//   click WINDOW                  BM_CLICK
//   mouse WINDOW X Y BUTTON N     N presses of left|right|middle at a client point (SendInput)
//   key VK [down|up]              a key through SendInput (pressed and released by default)
//   clipboard                     the formats on the clipboard, the CF_TEXT item's bytes,
//                                 the CF_UNICODETEXT item in Windows-1251
//   set-clipboard TEXT            a CF_UNICODETEXT item of our own
//   hold-clipboard | release-clipboard   keeps the clipboard open, or no longer
//   resolve NAME | reverse ADDRESS  Windows Sockets' own answer ("-": the local name)
//   adjust STYLE EXSTYLE W H MENU  the outer size for a client area (AdjustWindowRectEx)
//   image WINDOW                  the program file of the window's process
//   ansi-text HEX                 the text a window shows for these bytes given through the A API
//   codepage                      the ANSI code page (GetACP)
//   syscolour INDEX               GetSysColor
//   move WINDOW X Y W H           SetWindowPos
//   version FILE                  the version block's translation and values
//   probe WINDOW REQUEST [ARG]    asks the hook library inside the window's thread
//   fonts                         the font families GDI offers: name/charset, sorted
//   refuse CLASS [CAPTION]        a WH_CBT hook on every thread refuses such windows
//   refused                       how many windows the hook has refused
//   wait-gone WINDOW MS           1 once the window is gone, 0 when it is still there
//   sleep MS
#include <winsock2.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "answer_text.h"
#include "probe.h"

namespace {

// The first call, given no buffer, only measures the UTF-16 units needed, and the second fills a
// string of just that size. The length is passed explicitly, so no ending zero is counted, and an
// empty text gives an empty string.
std::wstring Wide(const std::string& text) {
    const int length = static_cast<int>(text.size());
    const int chars = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(chars), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), chars);
    return out;
}

// Keeps an answer on one line and its tab-separated fields apart, whatever a window's text holds.
// Doubling the backslash keeps the form reversible: a real line feed becomes \n, while a typed
// backslash and n become \\n. Going byte by byte suits UTF-8, whose multi-byte characters hold no
// byte below 0x80.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string HexBytes(const std::string& bytes) {
    std::string out;
    char buffer[4];
    for (const char c : bytes) {
        // The cast matters for bytes from 0x80 up: a signed char holding 0xcf would widen to
        // ffffffcf, and the four-byte buffer would keep "fff" of it instead of "cf".
        std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned char>(c));
        out += buffer;
    }
    return out;
}

// Writes the form that WindowOf reads back; a null handle comes out as 0x0.
std::string Handle(HWND window) {
    return Hex(reinterpret_cast<std::uintptr_t>(window));
}

// Base 0 lets the prefix choose: "31" and "0x1f" both give 31, but "010" gives 8. A text without
// digits, such as a field left out, gives 0, and "-1" wraps to all bits set, which the callers'
// casts turn back into -1.
unsigned long long Number(const std::string& text) {
    return std::strtoull(text.c_str(), nullptr, 0);
}

HWND WindowOf(const std::string& text) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(Number(text)));
}

// Asks by message, since GetWindowText does not fetch the text of a control in another process,
// while the system carries WM_GETTEXT's buffer across. Each of the two sends waits at most five
// seconds and gives up on a hung window.
std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    // WM_GETTEXTLENGTH may report more than the text really takes, so the count WM_GETTEXT returns
    // decides; it leaves out the ending zero, which is cut here too.
    text.resize(copied);
    return text;
}

// The buffer starts zeroed, so a window that has gone by now gives an empty name.
std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 255);
    return name;
}

// Carries the question to Collect and the matches back, through the one LPARAM that EnumWindows
// passes on. The caption counts only while anyCaption is false.
struct Search {
    std::wstring className;
    std::wstring caption;
    bool anyCaption;
    std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    // The class is compared first because TextOf sends messages and may wait for seconds; windows
    // of other classes are never asked for their text.
    if (ClassOf(window) == search->className &&
        (search->anyCaption || TextOf(window) == search->caption)) {
        search->found.push_back(window);
    }
    // TRUE moves the enumeration on to the next window; FALSE would end it at this one.
    return TRUE;
}

// EnumWindows returns only after the last call to Collect, so the search can live on this stack.
// Only "-" stands for any caption: an empty one matches just the windows whose text is empty.
std::vector<HWND> TopLevel(const std::string& className, const std::string& caption) {
    Search search{Wide(className), Wide(caption), caption == "-", {}};
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string Info(HWND window) {
    // A stale handle gets this one word instead of a row of zeros that could pass for a real
    // window.
    if (!IsWindow(window)) {
        return "gone";
    }
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    // Maps the client area's own corner to the screen, so cx and cy are screen coordinates even
    // for a child window, whose x and y are relative to its parent.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // For a top-level window this is the desktop window, so the answer gives a parent only when
    // WS_CHILD is set and 0x0 otherwise.
    HWND parent = GetAncestor(window, GA_PARENT);
    // Within the parent's client area for a child window.
    POINT corner{outer.left, outer.top};
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    if ((style & WS_CHILD) != 0) {
        ScreenToClient(parent, &corner);
    }
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    const auto number = [](long value) { return std::to_string(value); };
    // The styles go through DWORD before Hex: WS_POPUP sets the top bit, and a negative LONG
    // widened directly would print as 0xffffffff80000000. A client rectangle starts at 0,0, so its
    // right and bottom are already the width and height.
    return "class=" + Utf8(ClassOf(window)) + "\ttext=" + Escaped(Utf8(TextOf(window))) +
           "\tstyle=" + Hex(static_cast<DWORD>(style)) +
           "\texstyle=" + Hex(static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE))) +
           "\tx=" + number(corner.x) + "\ty=" + number(corner.y) +
           "\tw=" + number(outer.right - outer.left) + "\th=" + number(outer.bottom - outer.top) +
           "\tcw=" + number(client.right) + "\tch=" + number(client.bottom) +
           "\tcx=" + number(origin.x) + "\tcy=" + number(origin.y) +
           "\towner=" + Handle(GetWindow(window, GW_OWNER)) +
           "\tparent=" + Handle((style & WS_CHILD) != 0 ? parent : nullptr) +
           "\tvisible=" + (IsWindowVisible(window) ? "1" : "0") +
           "\ticonic=" + (IsIconic(window) ? "1" : "0") + "\tid=" + number(GetDlgCtrlID(window)) +
           "\tpid=" + std::to_string(process);
}

// Waits up to a minute, and unlike TextOf does not give up early on a window that seems hung. A
// failed or timed-out send gives -1, the same value as LB_ERR, so a caller cannot tell it from a
// message that returned -1.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, 60000, &result)) {
        return -1;
    }
    return static_cast<LRESULT>(result);
}

std::string ListBox(HWND list) {
    const LRESULT count = Send(list, LB_GETCOUNT, 0, 0);
    std::string selected;
    std::string lines;
    // A failed LB_GETCOUNT gives -1, so the loop does not run and the answer shows count=-1 with
    // no lines.
    for (LRESULT i = 0; i < count; ++i) {
        const auto index = static_cast<WPARAM>(i);
        // LB_GETSEL gives a positive value for a selected line, 0 for another and -1 on error, so
        // the test must be for more than 0, not for non-zero.
        if (Send(list, LB_GETSEL, index, 0) > 0) {
            Join(selected, ",", std::to_string(i));
        }
        const LRESULT length = Send(list, LB_GETTEXTLEN, index, 0);
        const auto chars = static_cast<std::size_t>(length > 0 ? length : 0);
        // LB_GETTEXT writes an ending zero after the text, hence one unit more than LB_GETTEXTLEN
        // reports; the resize below takes it off again.
        std::wstring line(chars + 1, L'\0');
        Send(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(line.data()));
        line.resize(chars);
        // The comma depends on the index and not on Join, which adds none while its output is
        // empty: an empty first line followed by "b" must give ",b", not "b".
        if (i > 0) {
            lines += ',';
        }
        lines += Utf8(line);
    }
    std::string out = "count=";
    out += std::to_string(count);
    out += "\tcursel=";
    out += std::to_string(Send(list, LB_GETCURSEL, 0, 0));
    out += "\tcaret=";
    out += std::to_string(Send(list, LB_GETCARETINDEX, 0, 0));
    out += "\tselected=";
    out += selected;
    out += "\tlines=";
    out += lines;
    return out;
}

// Measures, then converts, as Wide does in the other direction. A character that Windows-1251
// lacks comes out as a near match or as the default character, so the bytes need not convert back
// to the same text.
std::string Windows1251(const std::wstring& text) {
    const int length = static_cast<int>(text.size());
    const int bytes =
        WideCharToMultiByte(1251, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(1251, 0, text.data(), length, out.data(), bytes, nullptr, nullptr);
    return out;
}

// Only one opener can have the clipboard at a time, and programs usually hold it briefly, so this
// tries 50 times, 100 ms apart, for about five seconds. After true the caller must call
// CloseClipboard, or others stay locked out.
bool OpenClipboardPatiently() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (OpenClipboard(nullptr)) {
            return true;
        }
        Sleep(100);
    }
    return false;
}

std::string Clipboard() {
    if (!OpenClipboardPatiently()) {
        return "unavailable";
    }
    std::string formats;
    // Passing 0 asks for the first format and passing a format asks for the one after it; 0 ends
    // the list. The clipboard must stay open throughout.
    for (UINT format = EnumClipboardFormats(0); format != 0;
         format = EnumClipboardFormats(format)) {
        Join(formats, ",", std::to_string(format));
    }
    std::string out = "formats=" + (formats.empty() ? std::string("none") : formats);
    // Windows derives CF_TEXT from CF_UNICODETEXT and the reverse, so either item may be present
    // though the program set only the other.
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        // GlobalSize tells the size of the memory block, not of the text, so the bytes shown
        // include the ending zero and whatever follows it in the block. The handle stays the
        // clipboard's: it is unlocked here but never freed.
        const SIZE_T size = GlobalSize(data);
        const auto* bytes = static_cast<const char*>(GlobalLock(data));
        const std::string all(bytes, size);
        GlobalUnlock(data);
        out += "\tsize=" + std::to_string(size) + "\tbytes=" + HexBytes(all);
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // Unlike the CF_TEXT bytes above, this copy stops at the first zero.
        const std::wstring text(static_cast<const wchar_t*>(GlobalLock(data)));
        GlobalUnlock(data);
        out += "\tunicode1251=" + HexBytes(Windows1251(text));
    }
    CloseClipboard();
    return out;
}

std::string SetClipboard(const std::string& text) {
    if (!OpenClipboardPatiently()) {
        return "unavailable";
    }
    // Drops the items of every format, so that none of the former contents remains beside the new
    // text.
    EmptyClipboard();
    const std::wstring wide = Wide(text);
    // SetClipboardData wants movable memory. The size is in bytes and includes the ending zero:
    // "ab" takes 3 units, or 6 bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    auto* target = static_cast<wchar_t*>(GlobalLock(block));
    wide.copy(target, wide.size());
    target[wide.size()] = L'\0';
    GlobalUnlock(block);
    // Once this succeeds the block belongs to the system, so it must be neither freed nor written
    // to here.
    const bool set = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    CloseClipboard();
    return set ? "ok" : "refused";
}

void Input(INPUT& input) {
    SendInput(1, &input, sizeof input);
}

// The point is taken in client coordinates and turned into a screen position once, before the
// first press; a window that moves between presses is not followed. Any button name other than
// right and middle presses the left one.
std::string Mouse(HWND window, int x, int y, const std::string& button, int presses) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
    DWORD down = MOUSEEVENTF_LEFTDOWN;
    DWORD up = MOUSEEVENTF_LEFTUP;
    if (button == "right") {
        down = MOUSEEVENTF_RIGHTDOWN;
        up = MOUSEEVENTF_RIGHTUP;
    } else if (button == "middle") {
        down = MOUSEEVENTF_MIDDLEDOWN;
        up = MOUSEEVENTF_MIDDLEUP;
    }
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    for (int i = 0; i < presses; ++i) {
        for (const DWORD flag : {down, up}) {
            INPUT input{};
            input.type = INPUT_MOUSE;
            // Absolute input counts 65536 steps across the screen, and adding half the width
            // rounds to the nearest step. For x = 100 on a screen 1366 wide, 6554283 / 1366 gives
            // 4798; without the rounding it would be 4797, which lies just short of pixel 100.
            input.mi.dx = (point.x * 65536 + width / 2) / width;
            input.mi.dy = (point.y * 65536 + height / 2) / height;
            // The coordinates count only with the move flag, so each press and release first puts
            // the pointer back on the point.
            input.mi.dwFlags = flag | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
            Input(input);
            // Successive presses start about 60 ms apart, well within the default double-click
            // time, so N = 2 can act as a double click.
            Sleep(30);
        }
    }
    return "ok";
}

std::string Key(WORD key, const std::string& how) {
    // The first round presses and the second releases; "down" skips the release, "up" skips the
    // press, and any other word does both. A key sent with "down" stays pressed until a matching
    // "up", which allows combinations across several commands.
    for (const bool release : {false, true}) {
        if ((release && how == "down") || (!release && how == "up")) {
            continue;
        }
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        // Fills in the scan code as a real keyboard would, for a program that looks at it beside
        // the virtual key.
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
        Input(input);
        Sleep(30);
    }
    return "ok";
}

// The version block of a program file: its translations, then the values.
std::string Version(const std::string& file) {
    const std::wstring path = Wide(file);
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    std::string block(size, '\0');
    // The size is tested first, so a file without version information, or one that cannot be read,
    // answers "none" before the block is used.
    if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, block.data())) {
        return "none";
    }
    WORD* translation = nullptr;
    UINT bytes = 0;
    VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                   reinterpret_cast<void**>(&translation), &bytes);
    // One translation is two WORDs, language and code page, so fewer than 4 bytes hold none. The
    // pointer leads into the block, which must outlive it; only the first translation is used.
    if (translation == nullptr || bytes < 4) {
        return "no translation";
    }
    char code[16];
    // The two numbers in hex name the string table: 0x0409 and 0x04b0 give 040904b0, and the first
    // query below is then \StringFileInfo\040904b0\FileVersion.
    std::snprintf(code, sizeof code, "%04x%04x", translation[0], translation[1]);
    std::string out = std::string("translation=") + code;
    for (const wchar_t* name : {L"FileVersion", L"ProductVersion", L"FileDescription",
                                L"InternalName", L"OriginalFilename", L"ProductName"}) {
        const std::wstring query = L"\\StringFileInfo\\" + Wide(code) + L"\\" + name;
        wchar_t* value = nullptr;
        UINT chars = 0;
        VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &chars);
        // A missing value is written as (none) rather than left out, so the fields keep their
        // number and order.
        out += "\t" + Utf8(name) + "=" + (value != nullptr ? Utf8(value) : std::string("(none)"));
    }
    return out;
}

// What Windows Sockets itself answers, in the program's prefix and sandbox:
// the name and every address, or "none".
std::string Resolve(const std::string& name) {
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        return "no sockets";
    }
    char local[256] = {};
    std::string asked = name;
    if (name == "-") {
        gethostname(local, sizeof local);
        asked = local;
    }
    std::string out = "none";
    // The result lies in memory that belongs to Windows Sockets, so everything needed is copied
    // into the answer before WSACleanup.
    if (const hostent* answer = gethostbyname(asked.c_str())) {
        out = "name=";
        out += answer->h_name;
        out += "\taddresses=";
        std::string addresses;
        for (char** entry = answer->h_addr_list; *entry != nullptr; ++entry) {
            in_addr address{};
            // The list holds raw IPv4 addresses in network order, the form inet_ntoa takes, and
            // ends with a null pointer. inet_ntoa reuses its buffer on the next call, so Join
            // copies each text at once.
            std::memcpy(&address, *entry, sizeof address);
            Join(addresses, ",", inet_ntoa(address));
        }
        out += addresses;
    }
    WSACleanup();
    return out;
}

std::string Reverse(const std::string& text) {
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        return "no sockets";
    }
    // inet_addr already gives network byte order, as gethostbyaddr expects, and unsigned long is 4
    // bytes on Windows, the length of an AF_INET address.
    const unsigned long address = inet_addr(text.c_str());
    const hostent* answer =
        gethostbyaddr(reinterpret_cast<const char*>(&address), sizeof address, AF_INET);
    std::string out = answer != nullptr ? std::string("name=") + answer->h_name : "none";
    WSACleanup();
    return out;
}

// The hook library, loaded here once; the hook is set on each thread asked.
HMODULE probeLibrary = nullptr;
// The two hook procedures Probe sets on a thread: this one for messages taken from its queue,
// sentHook for messages sent to its windows.
HOOKPROC probeHook = nullptr;
HOOKPROC sentHook = nullptr;
// The threads that already have both hooks. Setting them again would run each hook procedure twice
// for every message.
std::vector<DWORD> hookedThreads;
// Named objects, so another process can open them; their handles stay open for the rest of the
// run, which keeps both alive between requests.
HANDLE probeBlock = nullptr;
HANDLE probeDone = nullptr;

// A 32-bit stdcall export may carry the size of its arguments in its name, here three of 4 bytes
// each, hence @12. A 64-bit library has no such suffix, and the plain name is then found instead.
HOOKPROC Exported(const char* decorated, const char* plain) {
    FARPROC proc = GetProcAddress(probeLibrary, decorated);
    return reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void*>(proc != nullptr ? proc : GetProcAddress(probeLibrary, plain)));
}

// Does its work on the first call that finds the library. After a failed load the handle is still
// null, so the next command tries again.
bool LoadProbeLibrary() {
    if (probeLibrary == nullptr) {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring library = path;
        // Looks beside the driver's own program file, whatever the current directory:
        // C:\t\driver.exe leads to C:\t\probe_hook.dll. Without a separator the search gives npos,
        // and npos + 1 is 0, so the bare name is left.
        library = library.substr(0, library.find_last_of(L"\\/") + 1) + L"probe_hook.dll";
        probeLibrary = LoadLibraryW(library.c_str());
        if (probeLibrary == nullptr) {
            return false;
        }
        probeHook = Exported("ProbeHook@12", "ProbeHook");
        sentHook = Exported("SentHook@12", "SentHook");
        probeBlock = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(ProbeBlock), kProbeBlock);
        // The event resets itself when a wait on it succeeds and starts unset, so one signal ends
        // just one wait.
        probeDone = CreateEventW(nullptr, FALSE, FALSE, kProbeDone);
    }
    return true;
}

// GDI calls this once for each family and character set, so a family can appear several times with
// different numbers. Returning 1 continues the enumeration.
int CALLBACK CollectFont(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM context) {
    auto* names = reinterpret_cast<std::vector<std::string>*>(context);
    names->push_back(Utf8(font->lfFaceName) + "/" + std::to_string(font->lfCharSet));
    return 1;
}

std::string Fonts() {
    std::vector<std::string> names;
    LOGFONTW all{};
    // DEFAULT_CHARSET with an empty face name asks for every family in every character set.
    all.lfCharSet = DEFAULT_CHARSET;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &all, CollectFont, reinterpret_cast<LPARAM>(&names), 0);
    ReleaseDC(nullptr, dc);
    // GDI promises no order, so the names are sorted to let two answers be compared as text.
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names) {
        Join(out, ",", name);
    }
    return out;
}

// Null until the first refuse command; it then stays mapped, so that the refused command can read
// the count.
RefuseBlock* refuseBlock = nullptr;

// The first call creates the shared block and sets the hook; later calls only rewrite the block,
// so a new class replaces the former one.
std::string Refuse(const std::string& className, const std::string& caption) {
    if (!LoadProbeLibrary()) {
        return "no hook library";
    }
    if (refuseBlock == nullptr) {
        HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                            sizeof(RefuseBlock), kRefuseBlock);
        refuseBlock = static_cast<RefuseBlock*>(
            MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(RefuseBlock)));
        // Thread 0 means every thread of the desktop, which is why the procedure must be in a
        // library. The system drops the hook when the thread that set it ends, so windows are
        // refused only while the driver runs on standard input, not after a single command given
        // as arguments.
        if (refuseBlock == nullptr ||
            SetWindowsHookExW(WH_CBT, Exported("RefuseHook@12", "RefuseHook"), probeLibrary, 0) ==
                nullptr) {
            return "hook refused: " + std::to_string(GetLastError());
        }
    }
    // Cut to 63 units so that the 64-unit fields keep an ending zero.
    const std::wstring wideClass = Wide(className).substr(0, 63);
    const std::wstring wideCaption = Wide(caption).substr(0, 63);
    *refuseBlock = RefuseBlock{};
    // copy writes no ending zero; the fresh RefuseBlock assigned just before supplies it, and also
    // sets the count of refused windows back to 0.
    wideClass.copy(refuseBlock->className, wideClass.size());
    wideCaption.copy(refuseBlock->caption, wideCaption.size());
    return "ok";
}

// One round trip: hook the window's thread if need be, write the request into the shared block,
// post the registered message, then wait for the event that says the answer is there. There is one
// block for all windows, so only one request can be under way at a time.
std::string Probe(HWND window, const std::string& request) {
    if (!LoadProbeLibrary()) {
        return "no hook library";
    }
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (thread == 0) {
        return "gone";
    }
    bool hooked = false;
    for (const DWORD t : hookedThreads) {
        hooked = hooked || t == thread;
    }
    // The hooks are set once for each thread, and a thread is noted only when both calls
    // succeeded.
    if (!hooked) {
        if (SetWindowsHookExW(WH_GETMESSAGE, probeHook, probeLibrary, thread) == nullptr ||
            SetWindowsHookExW(WH_CALLWNDPROC, sentHook, probeLibrary, thread) == nullptr) {
            return "hook refused: " + std::to_string(GetLastError());
        }
        hookedThreads.push_back(thread);
    }
    auto* block = static_cast<ProbeBlock*>(MapViewOfFile(probeBlock, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    // At most 1023 bytes are kept, which leaves room for the ending zero; a longer request is cut.
    const std::string text = request.substr(0, kRequestBytes - 1);
    text.copy(block->request, text.size());
    block->request[text.size()] = '\0';
    block->answer[0] = '\0';
    // The block must be filled and the event cleared before the post, as the hook may answer as
    // soon as the message is queued. An event left set by a late answer to an earlier request
    // would otherwise end this wait at once.
    ResetEvent(probeDone);
    PostMessageW(window, RegisterWindowMessageW(kProbeMessage), 0, 0);
    std::string answer = "no answer";
    // The answer is copied out before the block is unmapped; after ten seconds without the event
    // the text stays "no answer".
    if (WaitForSingleObject(probeDone, 10000) == WAIT_OBJECT_0) {
        answer = block->answer;
    }
    UnmapViewOfFile(block);
    return Escaped(answer);
}

// Picks the command by its first field, so the list must not be empty; Fields and wmain both see
// to that. arg gives an empty string for a field left out, which Number turns into 0.
std::string Run(const std::vector<std::string>& f) {
    const std::string& verb = f[0];
    const auto arg = [&f](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
    if (verb == "find") {
        const std::vector<HWND> found = TopLevel(arg(1), arg(2));
        return found.empty() ? "0" : Handle(found.front());
    }
    if (verb == "windows") {
        std::string out;
        for (HWND window : TopLevel(arg(1), arg(2))) {
            Join(out, " ", Handle(window));
        }
        return out;
    }
    if (verb == "children") {
        // In creation order: each new child goes below its older siblings.
        std::string out;
        for (HWND child = GetWindow(WindowOf(arg(1)), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            Join(out, " ", Handle(child));
        }
        return out;
    }
    if (verb == "adjust") {
        // The outer size Windows gives a client area of W x H, with a menu bar or not.
        RECT rect{0, 0, static_cast<LONG>(Number(arg(3))), static_cast<LONG>(Number(arg(4)))};
        // The rectangle grows outwards from 0,0, so left and top turn negative and must be
        // subtracted. A frame of 8 on the sides and bottom and 31 on top makes 200 x 100 into
        // -8,-31,208,108, which is 216 x 139.
        AdjustWindowRectEx(&rect, static_cast<DWORD>(Number(arg(1))), Number(arg(5)) != 0,
                           static_cast<DWORD>(Number(arg(2))));
        return std::to_string(rect.right - rect.left) + " " +
               std::to_string(rect.bottom - rect.top);
    }
    if (verb == "image") {
        DWORD process = 0;
        GetWindowThreadProcessId(WindowOf(arg(1)), &process);
        // The limited query right is all QueryFullProcessImageNameW needs, and it is granted for
        // more processes than the full one.
        HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
        wchar_t path[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        const bool read = handle != nullptr && QueryFullProcessImageNameW(handle, 0, path, &size);
        if (handle != nullptr) {
            CloseHandle(handle);
        }
        return read ? Escaped(Utf8(path)) : "unknown";
    }
    if (verb == "ansi-text") {
        // What a window given these bytes through the ANSI API shows.
        std::string bytes;
        const std::string hex = arg(1);
        // Takes two digits at a time; an odd digit at the end is ignored, so "cfe" gives the one
        // byte cf.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
            bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        }
        // The A function converts the bytes by the ANSI code page, and TextOf reads the result as
        // UTF-16: under code page 1251 the byte cf comes back as the Cyrillic capital Pe. A
        // message-only window never appears on the screen or among the top-level windows.
        HWND window = CreateWindowExA(0, "STATIC", bytes.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE,
                                      nullptr, nullptr, nullptr);
        const std::string shown = Escaped(Utf8(TextOf(window)));
        DestroyWindow(window);
        return shown;
    }
    if (verb == "codepage") {
        return std::to_string(GetACP());
    }
    if (verb == "syscolour") {
        // The colour has red in its lowest byte: pure red is 0xff and pure blue 0xff0000.
        return Hex(GetSysColor(static_cast<int>(Number(arg(1)))));
    }
    if (verb == "move") {
        // SWP_NOZORDER makes the null second argument ignored, and the window is not activated.
        // Width and height are always applied, so leaving them out asks for 0.
        return SetWindowPos(WindowOf(arg(1)), nullptr, static_cast<int>(Number(arg(2))),
                            static_cast<int>(Number(arg(3))), static_cast<int>(Number(arg(4))),
                            static_cast<int>(Number(arg(5))), SWP_NOZORDER | SWP_NOACTIVATE)
                   ? "ok"
                   : "refused";
    }
    if (verb == "version") {
        return Version(arg(1));
    }
    if (verb == "resolve") {
        return Resolve(arg(1));
    }
    if (verb == "reverse") {
        return Reverse(arg(1));
    }
    if (verb == "info") {
        return Info(WindowOf(arg(1)));
    }
    if (verb == "text") {
        return Escaped(Utf8(TextOf(WindowOf(arg(1)))));
    }
    if (verb == "text1251") {
        return HexBytes(Windows1251(TextOf(WindowOf(arg(1)))));
    }
    if (verb == "lb") {
        return ListBox(WindowOf(arg(1)));
    }
    if (verb == "focus") {
        GUITHREADINFO info{};
        // GetGUIThreadInfo fails unless the size is set. It is used because GetFocus knows only
        // the calling thread's own queue.
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(WindowOf(arg(1)), nullptr), &info);
        return "focus=" + Handle(info.hwndFocus) + "\tactive=" + Handle(info.hwndActive);
    }
    if (verb == "foreground") {
        return Handle(GetForegroundWindow());
    }
    if (verb == "set-text") {
        const std::wstring text = Wide(arg(2));
        // The system copies the text of WM_SETTEXT into the other process, so a pointer from this
        // one will do.
        return std::to_string(
            Send(WindowOf(arg(1)), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    if (verb == "send") {
        return std::to_string(Send(WindowOf(arg(1)), static_cast<UINT>(Number(arg(2))),
                                   static_cast<WPARAM>(Number(arg(3))),
                                   static_cast<LPARAM>(Number(arg(4)))));
    }
    if (verb == "post") {
        // "ok" means only that the message was queued; the window may not have handled it yet.
        return PostMessageW(WindowOf(arg(1)), static_cast<UINT>(Number(arg(2))),
                            static_cast<WPARAM>(Number(arg(3))),
                            static_cast<LPARAM>(Number(arg(4))))
                   ? "ok"
                   : "refused";
    }
    if (verb == "click") {
        return std::to_string(Send(WindowOf(arg(1)), BM_CLICK, 0, 0));
    }
    if (verb == "mouse") {
        return Mouse(WindowOf(arg(1)), static_cast<int>(Number(arg(2))),
                     static_cast<int>(Number(arg(3))), arg(4), static_cast<int>(Number(arg(5))));
    }
    if (verb == "key") {
        return Key(static_cast<WORD>(Number(arg(1))), arg(2));
    }
    if (verb == "clipboard") {
        return Clipboard();
    }
    if (verb == "set-clipboard") {
        return SetClipboard(arg(1));
    }
    if (verb == "hold-clipboard") {
        // Opened for a window of ours: Wine lets a second opener without a
        // window in while the holder has none either.
        static HWND holder = CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                             nullptr, nullptr, nullptr);
        // The clipboard stays open between commands until release-clipboard or the end of the
        // driver, so holding it makes sense only with commands read from standard input.
        return OpenClipboard(holder) ? "held" : "unavailable";
    }
    if (verb == "release-clipboard") {
        return CloseClipboard() ? "released" : "not held";
    }
    if (verb == "probe") {
        // The separators are added even when the arguments are absent, so a request without any
        // ends in two spaces.
        return Probe(WindowOf(arg(1)), arg(2) + " " + arg(3) + " " + arg(4));
    }
    if (verb == "fonts") {
        return Fonts();
    }
    if (verb == "refuse") {
        return Refuse(arg(1), arg(2));
    }
    if (verb == "refused") {
        return refuseBlock == nullptr ? "0" : std::to_string(refuseBlock->refused);
    }
    if (verb == "wait-gone") {
        const DWORD deadline = GetTickCount() + static_cast<DWORD>(Number(arg(2)));
        // The window is looked at before the clock, so even with 0 ms a window already gone
        // answers 1.
        while (IsWindow(WindowOf(arg(1)))) {
            if (GetTickCount() > deadline) {
                return "0";
            }
            Sleep(50);
        }
        return "1";
    }
    if (verb == "sleep") {
        Sleep(static_cast<DWORD>(Number(arg(1))));
        return "ok";
    }
    // An unknown verb still gets a line, so a caller that reads one answer for each command stays
    // in step.
    return "unknown command " + verb;
}

// Writes straight to the handle: nothing waits in a stdio buffer while the caller at the other end
// of a pipe reads for the answer, and the line feed is not turned into two bytes.
void WriteLine(const std::string& line) {
    const std::string out = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written,
              nullptr);
}

// Empty fields are kept, so later ones do not shift: "a", two tabs and "b" give three fields. The
// rest after the last tab is always added, so even a line without tabs gives one field.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    return fields;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc > 1) {
        std::vector<std::string> fields;
        for (int i = 1; i < argc; ++i) {
            // Arguments arrive as UTF-16 and become UTF-8, so Run sees the same form as from
            // standard input. Each is one field as it stands and is not split at tabs.
            fields.push_back(Utf8(argv[i]));
        }
        WriteLine(Run(fields));
        return 0;
    }
    std::string pending;
    char buffer[4096];
    DWORD got = 0;
    // Ends when the read fails or gives 0 bytes, as it does once the other end closes the pipe.
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) &&
           got > 0) {
        pending.append(buffer, got);
        // One read may bring part of a line or several lines; each complete one is run in turn,
        // and the rest waits in pending for the next read.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            // Accepts lines ending in CR LF as well; the CR would otherwise become part of the
            // last field.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            // An empty line is skipped without an answer.
            if (!line.empty()) {
                WriteLine(Run(Fields(line)));
            }
        }
    }
    return 0;
}

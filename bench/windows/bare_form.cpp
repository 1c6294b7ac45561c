// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// The Windows benchmarks' yardstick: a bare Win32 window with the main
// window's ten controls (the same classes, texts, places and sizes) and its
// menu bar, at the same place, doing the least the program does: the host
// "GO" looks the name up and writes the address and the seconds once; "MY
// IP" fills the list the fast way (no redraw until every line is in).
//
//   bare_form.exe            the window, until it is closed
//   bare_form.exe --places   prints "NAME x,y,w,h" for the host GO, the
//                            address field, MY IP and the list, from the
//                            menu bar's top-left corner: in the X window's
//                            coordinates under Wine, whose X window holds the
//                            client area and the menu bar; and ends
#include <winsock2.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "main_form_layout.h"

namespace {

// The ids reach Procedure in the low word of WM_COMMAND's wParam. Every other control is created
// with id 0, so its notifications start nothing.
constexpr int kHostGo = 1;
constexpr int kMyIp = 2;

// Runs parallel to kMainFormControls: controls[i] is the window made from entry i. wWinMain fills
// it, and an entry is null until then.
HWND controls[std::size(kMainFormControls)] = {};

// The length -1 makes both calls count the terminating null, so "GO" gives 3 characters; the
// resize drops the last one and leaves a string of length 2.
std::wstring Wide(const char* utf8) {
    const int chars = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(chars), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), chars);
    out.resize(out.size() - 1);
    return out;
}

// Finds a control by its exact name in the layout table; a name that is not there gives null.
HWND Control(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kMainFormControls); ++i) {
        if (name == kMainFormControls[i].name) {
            return controls[i];
        }
    }
    return nullptr;
}

// Sizes a label to its text, plus one pixel each way: a text of 40 by 16 gives a label of 41 by
// 17. A fresh DC measures in the system font, which is also what the label draws with, since no
// control here is sent WM_SETFONT. Setting a font would mean selecting it into the DC too.
void Fit(HWND label) {
    wchar_t text[64] = {};
    const int length = GetWindowTextW(label, text, 63);
    HDC dc = GetDC(label);
    SIZE size{};
    GetTextExtentPoint32W(dc, text, length, &size);
    ReleaseDC(label, dc);
    SetWindowPos(label, nullptr, 0, 0, size.cx + 1, size.cy + 1,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Runs on the window's own thread, so no message is handled until the resolver answers. A failed
// lookup leaves the old address standing but still writes the seconds, which are a fixed "0".
void LookUp() {
    char name[256] = {};
    GetWindowTextA(Control("HostEdit"), name, 255);
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        return;
    }
    // The answer lies in storage owned by Windows Sockets, so the address is copied out and shown
    // before WSACleanup.
    if (const hostent* answer = gethostbyname(name); answer != nullptr && answer->h_addr_list[0]) {
        in_addr address{};
        std::memcpy(&address, answer->h_addr_list[0], sizeof address);
        SetWindowTextA(Control("AddressEdit"), inet_ntoa(address));
    }
    WSACleanup();
    SetWindowTextW(Control("ElapsedLabel"), L"0");
    Fit(Control("ElapsedLabel"));
}

// The list is emptied first, so when Windows Sockets does not start or the lookup fails it ends up
// empty rather than showing the previous run's lines.
void MyIp() {
    HWND list = Control("AddressList");
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    WSADATA data;
    if (WSAStartup(MAKEWORD(1, 1), &data) != 0) {
        return;
    }
    char name[64] = {};
    std::vector<std::string> lines;
    if (gethostname(name, sizeof name) == 0) {
        if (const hostent* answer = gethostbyname(name)) {
            for (char** entry = answer->h_addr_list; *entry != nullptr; ++entry) {
                in_addr address{};
                std::memcpy(&address, *entry, sizeof address);
                // inet_ntoa reuses one buffer for each call on a thread; the string keeps this
                // line before the next address overwrites it.
                lines.emplace_back(inet_ntoa(address));
            }
        }
    }
    WSACleanup();
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_INITSTORAGE, lines.size(), static_cast<LPARAM>(lines.size() * 16));
    for (const std::string& line : lines) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    if (!lines.empty()) {
        // Selects the first line. LB_SETSEL is the message for a multiple-selection list, which
        // LBS_EXTENDEDSEL makes this one.
        SendMessageW(list, LB_SETSEL, TRUE, 0);
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    // Turning redraw back on does not by itself paint the lines added meanwhile; this asks for one
    // repaint of the whole list.
    InvalidateRect(list, nullptr, TRUE);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // A menu command also arrives with a high word of 0, the value of BN_CLICKED, so menu
            // ids must stay clear of the two button ids. The help item's 100 matches neither.
            if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kHostGo) {
                LookUp();
            } else if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kMyIp) {
                MyIp();
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

struct Kind {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

// The end of the name decides the class: "ElapsedLabel" becomes a STATIC, "AddressEdit" an EDIT. A
// name with none of the three endings becomes the list box.
Kind KindOf(std::string_view name) {
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
    if (name.ends_with("Label")) {
        return {L"STATIC", kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
    }
    if (name.ends_with("Button")) {
        return {L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0};
    }
    if (name.ends_with("Edit")) {
        return {L"EDIT", kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    }
    return {L"LISTBOX",
            kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT,
            WS_EX_CLIENTEDGE};
}

void WriteOut(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    const bool places = std::wstring(commandLine).find(L"--places") != std::wstring::npos;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = L"BareForm";
    RegisterClassExW(&wc);
    constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
    RECT outer{0, 0, kMainFormWidth, kMainFormHeight};
    // FALSE leaves the menu bar out of the outer size, so SetMenu below takes the bar's height
    // from the client area.
    AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
    HWND window = CreateWindowExW(0, L"BareForm", Wide(kMainFormCaption).c_str(), kStyle,
                                  kMainFormLeft, kMainFormTop, outer.right - outer.left,
                                  outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_STRING, 100, Wide(kHelpCaption).c_str());
    SetMenu(window, menu);
    for (std::size_t i = 0; i < std::size(kMainFormControls); ++i) {
        const ControlPlace& at = kMainFormControls[i];
        const Kind kind = KindOf(at.name);
        const std::string_view name = at.name;
        // For a child window the menu argument of CreateWindowExW carries the control id.
        const int id = name == "HostGoButton" ? kHostGo : name == "MyIpButton" ? kMyIp : 0;
        controls[i] =
            CreateWindowExW(kind.exStyle, kind.className, Wide(at.text).c_str(), kind.style,
                            at.left, at.top, at.width, at.height, window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        // A width of 0 in the table marks a control that takes its size from its text.
        if (at.width == 0) {
            Fit(controls[i]);
        }
    }
    if (places) {
        MENUBARINFO bar{};
        bar.cbSize = sizeof bar;
        GetMenuBarInfo(window, OBJID_MENU, 0, &bar);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        // All these rectangles are in screen coordinates, so subtracting the client area's left
        // and the menu bar's top moves them to the bar's corner. With those at 104 and 123, a
        // button at 284,151 prints as 180,28.
        const RECT frame{origin.x, bar.rcBar.top, 0, 0};
        for (const char* name : {"HostGoButton", "AddressEdit", "MyIpButton", "AddressList"}) {
            RECT r{};
            GetWindowRect(Control(name), &r);
            char line[96];
            std::snprintf(line, sizeof line, "%s %ld,%ld,%ld,%ld\n", name, r.left - frame.left,
                          r.top - frame.top, r.right - r.left, r.bottom - r.top);
            WriteOut(line);
        }
        // The window was created without WS_VISIBLE and is never shown on this path.
        return 0;
    }
    ShowWindow(window, SW_SHOW);
    MSG message{};
    // GetMessageW returns 0 for WM_QUIT and -1 on an error; testing for more than 0 ends the loop
    // on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

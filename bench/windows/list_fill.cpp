// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// "MY IP"'s list fill under Wine, where Windows Sockets lists one address
// per interface with a route, so that a network namespace cannot make the
// answer thousands of lines long: the program's AddLines on its own list
// box against a bare list box of the same styles filled the fast way, and
// the one message per line AddLines sent before, each until the list has
// painted (UpdateWindow), in alternating rounds.
//
//   list_fill.exe ROUNDS N...   prints "N ours|bare|per_line MICROSECONDS" a round
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls.h"
#include "form.h"
#include "list_box.h"

namespace {

constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY |
                             LBS_HASSTRINGS | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT;

double Now() {
    LARGE_INTEGER count{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

HWND BareList(HWND parent, int left) {
    return CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"", kListStyle, left, 96, 153, 80, parent,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

void FillFast(HWND list, const std::vector<std::string>& lines) {
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_INITSTORAGE, lines.size(), static_cast<LPARAM>(lines.size() * 16));
    for (const std::string& line : lines) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    SendMessageW(list, LB_SETSEL, TRUE, 0);
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// As AddLines did before: one message per line, and the count asked each time.
void FillPerLine(HWND list, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        if (SendMessageW(list, LB_GETCOUNT, 0, 0) == 1) {
            SendMessageW(list, LB_SETSEL, TRUE, 0);
        }
    }
}

void Settle() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

template <typename Fill>
double Timed(HWND list, Fill fill) {
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    UpdateWindow(list);
    Settle();
    const double start = Now();
    fill();
    UpdateWindow(list);
    GdiFlush();
    return Now() - start;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fputs("usage: list_fill.exe ROUNDS N...\n", stderr);
        return 2;
    }
    const int rounds = _wtoi(argv[1]);
    auto* form = new Form(nullptr, "list_fill");
    form->SetClientSize(500, 208);
    auto* ours = new ListBox(form);
    ours->SetPosition(80, 96);
    ours->SetSize(153, 80);
    HWND bare = BareList(form->Handle(), 240);
    HWND perLine = BareList(form->Handle(), 400);
    ShowWindow(form->Handle(), SW_SHOW);
    UpdateWindow(form->Handle());
    Settle();
    for (int a = 2; a < argc; ++a) {
        const int n = _wtoi(argv[a]);
        std::vector<std::string> lines;
        for (int i = 0; i < n; ++i) {
            lines.push_back("198.18." + std::to_string(i / 256) + "." + std::to_string(i % 256));
        }
        for (int r = 0; r < rounds; ++r) {
            const double o = Timed(ours->Handle(), [&] { AddLines(ours, lines); });
            const double b = Timed(bare, [&] { FillFast(bare, lines); });
            std::printf("%d ours %.1f\n%d bare %.1f\n", n, o, n, b);
            // The old way takes seconds at thousands of lines: three rounds.
            if (r < 3) {
                const double p = Timed(perLine, [&] { FillPerLine(perLine, lines); });
                std::printf("%d per_line %.1f\n", n, p);
            }
        }
    }
    std::fflush(stdout);
    DestroyWindow(form->Handle());
    return 0;
}

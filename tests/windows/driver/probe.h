// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo test driver: how the driver asks its hook library, inside the
// program's thread, for what another process may not read under Wine.
#ifndef TERVALO_TESTS_WINDOWS_PROBE_H
#define TERVALO_TESTS_WINDOWS_PROBE_H

// The registered message the driver posts to a window of the program; the
// hook sees it on the window's thread before it is dispatched.
constexpr const wchar_t* kProbeMessage = L"Tervalo.TestProbe";
// The shared block: the request, then the answer, both UTF-8 and ending in
// a zero byte; the event is set when the answer is complete.
constexpr const wchar_t* kProbeBlock = L"Local\\Tervalo.TestProbe.Block";
constexpr const wchar_t* kProbeDone = L"Local\\Tervalo.TestProbe.Done";
constexpr unsigned kRequestBytes = 1024;
constexpr unsigned kAnswerBytes = 63 * 1024;

// The window a WH_CBT hook refuses (HCBT_CREATEWND), set for every thread
// of the desktop: windows of this class, and of this caption where one is
// given, in any process; and how many it has refused.
constexpr const wchar_t* kRefuseBlock = L"Local\\Tervalo.TestRefuse";
struct RefuseBlock {
    wchar_t className[64];
    wchar_t caption[64];
    long refused;
};

struct ProbeBlock {
    char request[kRequestBytes];
    char answer[kAnswerBytes];
};

#endif

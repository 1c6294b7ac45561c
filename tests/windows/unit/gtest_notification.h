// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: GoogleTest's Notification over a Win32 event, for the tool
// chain's win32 thread model, which has no std::mutex to build it on.
#ifndef TERVALO_TESTS_WINDOWS_GTEST_NOTIFICATION_H
#define TERVALO_TESTS_WINDOWS_GTEST_NOTIFICATION_H

// Included before every source: Windows Sockets must come before windows.h.
#include <winsock2.h>

#include <windows.h>

namespace testing::internal {

class Notification {
public:
    Notification() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Notification() { CloseHandle(event_); }
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { SetEvent(event_); }
    void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

private:
    HANDLE event_;
};

}  // namespace testing::internal

#endif

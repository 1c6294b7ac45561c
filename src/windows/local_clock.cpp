// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the local wall clock, from the Windows API.
#include <windows.h>

#include "elapsed.h"

std::optional<ClockReading> ReadLocalClock() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    ClockReading reading;
    reading.year = now.wYear;
    reading.month = now.wMonth;
    reading.day = now.wDay;
    reading.hour = now.wHour;
    reading.minute = now.wMinute;
    reading.second = now.wSecond;
    reading.millisecond = now.wMilliseconds;
    return reading;
}

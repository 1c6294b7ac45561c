// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the local wall clock, from the C library.
#include <ctime>

#include "elapsed.h"

std::optional<ClockReading> ReadLocalClock() {
    timespec now{};
    tm local{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0 || localtime_r(&now.tv_sec, &local) == nullptr) {
        return std::nullopt;
    }
    ClockReading reading;
    reading.year = static_cast<unsigned>(local.tm_year + 1900);
    reading.month = static_cast<unsigned>(local.tm_mon + 1);
    reading.day = static_cast<unsigned>(local.tm_mday);
    reading.hour = static_cast<unsigned>(local.tm_hour);
    reading.minute = static_cast<unsigned>(local.tm_min);
    // A leap second (tm_sec 60) is outside the calendar, as the reading would be.
    reading.second = static_cast<unsigned>(local.tm_sec);
    reading.millisecond = static_cast<unsigned>(now.tv_nsec / 1'000'000);
    return reading;
}

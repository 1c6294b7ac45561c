// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: timing of lookups on the local wall clock.
#include "elapsed.h"

#include <cmath>

namespace {

constexpr long long kMillisecondsPerDay = 86'400'000;

bool IsLeapYear(unsigned year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned MonthLength(unsigned year, unsigned month) {
    static constexpr unsigned kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kLengths[month - 1];
}

bool IsInCalendar(const ClockReading& r) {
    return r.year >= 1 && r.year <= 9999 && r.month >= 1 && r.month <= 12 && r.day >= 1 &&
           r.day <= MonthLength(r.year, r.month) && r.hour <= 23 && r.minute <= 59 &&
           r.second <= 59 && r.millisecond <= 999;
}

}  // namespace

Timestamp TimestampOf(const ClockReading& r) {
    if (!IsInCalendar(r)) {
        return 0.0;
    }
    const long long y = r.year - 1;
    long long days = y * 365 + y / 4 - y / 100 + y / 400 + r.day;
    for (unsigned month = 1; month < r.month; ++month) {
        days += MonthLength(r.year, month);
    }
    const long long ms =
        r.hour * 3'600'000LL + r.minute * 60'000LL + r.second * 1'000LL + r.millisecond;
    return static_cast<double>(days) +
           static_cast<double>(ms) / static_cast<double>(kMillisecondsPerDay);
}

Timestamp CurrentTimestamp() {
    const std::optional<ClockReading> reading = ReadLocalClock();
    return reading ? TimestampOf(*reading) : 0.0;
}

std::string ElapsedText(double elapsed) {
    double v = elapsed;
    if (v < 1.0) {
        v = v + 1.0;
    }
    // Whole days stay floating point: an out-of-range float-to-integer
    // conversion would be undefined.
    const double whole = std::trunc(v);
    if (!std::isfinite(whole) || whole <= 0.0) {
        return {};
    }
    // The product in extended precision, rounded half to even (the default
    // rounding mode) only at the end; 0 to 86,400,000, so it fits a long long.
    const long double product =
        static_cast<long double>(v - whole) * static_cast<long double>(kMillisecondsPerDay);
    const long long millisecond = std::llrint(product);
    return std::to_string(millisecond / 1000 % 60);
}

// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: timing of lookups on the local wall clock.
#ifndef TERVALO_ELAPSED_H
#define TERVALO_ELAPSED_H

#include <optional>
#include <string>

// A day count of local time: the whole part counts days, 1 January of year 1
// being day 1; the fraction is the time of day. Neither a monotonic clock
// nor a count of seconds: the elapsed time shown is the seconds field of the
// difference of two of them read as a time of day, a double's rounding
// included (ElapsedText), and only this type gives those figures.
using Timestamp = double;

// One reading of the local wall clock, field by field.
struct ClockReading {
    unsigned year = 1;
    unsigned month = 1;  // 1 to 12
    unsigned day = 1;    // 1 to the month's length
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
    unsigned millisecond = 0;
};

// 0.0 for a reading outside the calendar.
Timestamp TimestampOf(const ClockReading& reading);

// Reads the local clock once; 0.0 when it cannot be read.
Timestamp CurrentTimestamp();

// The local wall clock to the millisecond, from the platform; none when it
// cannot be read.
std::optional<ClockReading> ReadLocalClock();

// The seconds field ("0" to "59") of an elapsed time given in days; empty
// where no whole day results (negative, NaN, infinite).
std::string ElapsedText(double elapsed);

#endif

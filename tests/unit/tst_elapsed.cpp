// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the timestamp and the elapsed-time text.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "elapsed.h"

namespace {

// Checks that calendar readings become day counts with the time as a fraction, and that the
// difference of two such counts becomes the seconds field of the elapsed time as text. Timestamps
// are in days, so the tables written in seconds are divided by this constant first. An empty text
// stands for a negative or non-finite interval, and a timestamp of 0.0 for a reading that is not a
// real date or time.
constexpr double kSecondsPerDay = 86'400.0;

// The time fields default to zero, so a reading given only a date means midnight and its timestamp
// is a whole number.
ClockReading Reading(unsigned year, unsigned month, unsigned day, unsigned hour = 0,
                     unsigned minute = 0, unsigned second = 0, unsigned millisecond = 0) {
    ClockReading r;
    r.year = year;
    r.month = month;
    r.day = day;
    r.hour = hour;
    r.minute = minute;
    r.second = second;
    r.millisecond = millisecond;
    return r;
}

struct ElapsedCase {
    // Written in seconds for legibility; the test converts it to the days that ElapsedText takes.
    double seconds;
    const char* text;
    const char* why;
};

TEST(ElapsedText, SecondsFieldOfElapsedTime) {
    // The interval is rounded to whole milliseconds before the seconds field is cut out: 59.6 s
    // gives 59, but 59.9996 s becomes 60.000 s and so gives 0.
    const ElapsedCase cases[] = {
        {0, "0", "nothing elapsed"},
        {0.4, "0", "under half a second"},
        {0.9994, "0", "999.4 ms rounds down"},
        {0.9996, "1", "999.6 ms rounds to a whole second"},
        {59.6, "59", "seconds field"},
        {59.9996, "0", "rounds to a whole minute"},
        {60, "0", "minutes are not shown"},
        {61, "1", "minutes are not shown"},
        {3601, "1", "hours are not shown"},
        {86399.9996, "0", "the fraction rounds to a whole day"},
        {86400, "0", "exactly one day"},
        {86401, "1", "days are not shown"},
        {-0.001, "", "negative"},
        {-0.5, "", "negative"},
        {-3600, "", "negative"},
        {-86400, "", "minus one day"},
        {-100000, "", "below minus one day"},
    };
    for (const ElapsedCase& c : cases) {
        EXPECT_EQ(ElapsedText(c.seconds / kSecondsPerDay), c.text)
            << "elapsed " << c.seconds << " s: " << c.why;
    }
}

TEST(ElapsedText, MillisecondsBetweenTwoReadings) {
    // Across midnight: 400 ms.
    const Timestamp before = TimestampOf(Reading(2024, 12, 31, 23, 59, 59, 900));
    // The day count rises by one while the fraction falls from nearly one to nearly zero, so only
    // the full difference is right here.
    const Timestamp after = TimestampOf(Reading(2025, 1, 1, 0, 0, 0, 300));
    EXPECT_EQ(ElapsedText(after - before), "0");

    const Timestamp start = TimestampOf(Reading(2024, 6, 15, 12, 0, 0, 0));
    EXPECT_EQ(ElapsedText(TimestampOf(Reading(2024, 6, 15, 12, 0, 1, 999)) - start), "1");
    // Near day 739,000 a double moves in steps of about 10 microseconds, so this difference may
    // fall slightly short of 2 s. Rounding to milliseconds is what keeps it from showing 1.
    EXPECT_EQ(ElapsedText(TimestampOf(Reading(2024, 6, 15, 12, 0, 2, 0)) - start), "2");
    EXPECT_EQ(ElapsedText(start - start), "0");
}

TEST(ElapsedText, EveryDoubleGivesAText) {
    // Casting a NaN, an infinity or an over-large double to an integer is undefined in C++, so the
    // expected texts cannot rest on such a cast.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double denormal = std::numeric_limits<double>::denorm_min();
    // Nothing whole-day results from these.
    EXPECT_EQ(ElapsedText(nan), "");
    EXPECT_EQ(ElapsedText(-nan), "");
    EXPECT_EQ(ElapsedText(inf), "");
    EXPECT_EQ(ElapsedText(-inf), "");
    EXPECT_EQ(ElapsedText(-1e300), "");
    EXPECT_EQ(ElapsedText(-DBL_MAX), "");
    // Far beyond any real interval, a double has no fraction left: second 0.
    EXPECT_EQ(ElapsedText(1e300), "0");
    EXPECT_EQ(ElapsedText(DBL_MAX), "0");
    // Below double resolution next to 1.0: the +1.0 shift swallows them.
    EXPECT_EQ(ElapsedText(denormal), "0");
    // Negative, yet not an empty text: adding 1.0 gives exactly 1.0, the same as for no time at
    // all.
    EXPECT_EQ(ElapsedText(-denormal), "0");
    EXPECT_EQ(ElapsedText(DBL_MIN), "0");
    // Just below -1 day: shifted, still no whole day.
    EXPECT_EQ(ElapsedText(std::nextafter(-1.0, 0.0)), "");
}

TEST(TimestampOf, DayCountFromFirstOfJanuaryYearOne) {
    // The count starts at one, which leaves 0.0 free to mean an invalid reading.
    EXPECT_EQ(TimestampOf(Reading(1, 1, 1)), 1.0);
    EXPECT_EQ(TimestampOf(Reading(2024, 1, 1)), 738'886.0);
    EXPECT_EQ(TimestampOf(Reading(9999, 12, 31)), 3'652'059.0);
    EXPECT_EQ(TimestampOf(Reading(2024, 1, 1, 12)), 738'886.5);
    // The last millisecond of a day is compared exactly, so the fraction must come out as the same
    // double as this single division.
    EXPECT_EQ(TimestampOf(Reading(2024, 1, 1, 23, 59, 59, 999)),
              738'886.0 + 86'399'999.0 / 86'400'000.0);
}

TEST(TimestampOf, LeapYears) {
    struct {
        // A double, so that it can be used directly in sums with timestamps.
        unsigned year;
        double februaryLength;
    } const cases[] = {{1900, 28}, {2000, 29}, {2023, 28}, {2024, 29}, {2100, 28}, {2400, 29}};
    for (const auto& c : cases) {
        // From 28 February to 1 March is one day in a common year and two in a leap year: 28 - 27
        // = 1, 29 - 27 = 2.
        EXPECT_EQ(TimestampOf(Reading(c.year, 3, 1)) - TimestampOf(Reading(c.year, 2, 28)),
                  c.februaryLength - 27.0)
            << c.year;
        // The other eleven months have 337 days, so the year comes to 365 or 366.
        EXPECT_EQ(TimestampOf(Reading(c.year + 1, 1, 1)) - TimestampOf(Reading(c.year, 1, 1)),
                  337.0 + c.februaryLength)
            << c.year;
    }
}

TEST(TimestampOf, ReadingOutsideTheCalendarIsZero) {
    // Each row but the last has a single field out of range, so no other field can cause the
    // rejection. The last sets every field to the largest unsigned value, where adding one would
    // wrap to zero.
    const ClockReading cases[] = {
        Reading(0, 1, 1),
        Reading(10000, 1, 1),
        Reading(2024, 0, 1),
        Reading(2024, 13, 1),
        Reading(2024, 1, 0),
        Reading(2024, 1, 32),
        Reading(2024, 4, 31),
        Reading(2024, 2, 30),
        Reading(2023, 2, 29),
        Reading(1900, 2, 29),
        Reading(2024, 1, 1, 24),
        Reading(2024, 1, 1, 0, 60),
        Reading(2024, 1, 1, 0, 0, 60),
        Reading(2024, 1, 1, 0, 0, 0, 1000),
        Reading(~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u),
    };
    for (const ClockReading& r : cases) {
        EXPECT_EQ(TimestampOf(r), 0.0)
            << r.year << '-' << r.month << '-' << r.day << ' ' << r.hour << ':' << r.minute << ':'
            << r.second << '.' << r.millisecond;
    }
    // The counterpart to the rejected 29 February of 1900: 2000 is divisible by 400 and has that
    // day.
    EXPECT_NE(TimestampOf(Reading(2000, 2, 29)), 0.0);
}

TEST(CurrentTimestamp, IsPresentDay) {
    // Wide bounds, since the value comes from the machine's clock; a 0.0 would fail the lower one.
    const Timestamp now = CurrentTimestamp();
    EXPECT_GT(now, TimestampOf(Reading(2020, 1, 1)));
    EXPECT_LT(now, TimestampOf(Reading(2100, 1, 1)));
}

}  // namespace

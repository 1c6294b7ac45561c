// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo fuzzer: the timestamp of any clock reading, checked against the
// standard library's calendar.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "elapsed.h"

namespace {

// Day 1 is 1 January of year 1.
constexpr long long kDayOneFromEpoch = -719'162;

// Tells the two expected outcomes apart. The range checks settle most readings, and ok() then
// catches dates such as 29 February 1900 or 31 April.
bool InCalendar(const ClockReading& r) {
    using namespace std::chrono;
    // These checks must run before the chrono types are built: month and day hold only small
    // values, so an unchecked 257 need not stay 257.
    if (r.year < 1 || r.year > 9999 || r.month < 1 || r.month > 12 || r.day < 1 || r.day > 31) {
        return false;
    }
    const year_month_day date{year{static_cast<int>(r.year)}, month{r.month}, day{r.day}};
    return date.ok() && r.hour <= 23 && r.minute <= 59 && r.second <= 59 && r.millisecond <= 999;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Mostly small fields, so that readings inside the calendar turn up too.
    auto field = [&input](unsigned limit) {
        return input.ConsumeBool() ? input.ConsumeIntegralInRange<unsigned>(0, limit)
                                   : input.ConsumeIntegral<unsigned>();
    };
    ClockReading r;
    r.year = field(10'000);
    r.month = field(13);
    r.day = field(32);
    r.hour = field(24);
    r.minute = field(60);
    r.second = field(61);
    r.millisecond = field(1'000);

    const Timestamp stamp = TimestampOf(r);
    if (!InCalendar(r)) {
        // Zero is free to mean "no timestamp", because the earliest valid reading already counts
        // as day 1.
        if (stamp != 0.0) {
            std::abort();
        }
        return 0;
    }
    using namespace std::chrono;
    const year_month_day date{year{static_cast<int>(r.year)}, month{r.month}, day{r.day}};
    // 1 January of year 1 gives 0 + 1 = 1, and 1 January 1970 gives 719,162 + 1 = 719,163.
    const long long dayNumber = sys_days{date}.time_since_epoch().count() - kDayOneFromEpoch + 1;
    const long long msOfDay =
        ((r.hour * 60LL + r.minute) * 60LL + r.second) * 1'000LL + r.millisecond;
    const double whole = std::floor(stamp);
    // The whole part is the day and the fraction the time: noon is .5, or 43,200,000 ms. Few
    // millisecond fractions are exact in binary, so the product is rounded, not truncated.
    if (static_cast<long long>(whole) != dayNumber ||
        std::llround((stamp - whole) * 86'400'000.0) != msOfDay) {
        std::abort();
    }
    return 0;
}

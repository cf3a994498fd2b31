// The value kinds every record of the conversion model is made of, and the
// one unit each is held in. Readers convert what a file writes into these
// units once, where they read it; writers convert back where they write.
// Whoever uses the model never needs to know which format a value came
// from.
//
// | kind                | held as                                              |
// |---------------------|------------------------------------------------------|
// | date and time       | `datetime`: seconds since 1970-01-01 00:00 UTC of the |
// |                     | local wall-clock time; 0 is unset. A date read       |
// |                     | without a time of day is that day's 00:00.           |
// | time of day         | `duration`: seconds after midnight                   |
// | every length of     | `duration`: seconds, whatever unit the file used.    |
// | time: durations,    | MPX gives them in its own units (5d, 2.5h, 1w, with  |
// | work, lags, slack   | the file's day and week lengths); MS Project XML in  |
// | (floats), delays,   | "PT8H0M0S" texts, in tenths of minutes (lags, slack, |
// | variances           | leveling and assignment delays) and in thousandths   |
// |                     | of minutes (start, finish and work variances).       |
// |                     | `elapsed` marks calendar time rather than work time. |
// |                     | The sign of a negative lag is in `seconds`.          |
// | money (amounts)     | `money`: ten-thousandths of the currency unit        |
// | rates               | `money` per unit of the rate's rate-format code      |
// | percentages, units  | fractions: 1.0 is 100 % (percent complete, percent   |
// |                     | work complete, assignment and maximum units, peak).  |
// |                     | An MPX number written without '%' is taken as such a |
// |                     | fraction already.                                    |
// | priority            | 0 to 1000; 500 is medium, 1000 "do not level"        |
// | codes               | the MPX numbers of convert/codes.h                   |
//
// A lag whose lag format is percent (6) is a share of the predecessor's
// duration, not a length: its seconds hold the whole percent, so 50 is
// half the predecessor's duration (MPX writes the percent, "+50%"; MS
// Project XML tenths of a percent, which its reader and writer convert).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace mpp {

// Seconds since 1970-01-01 00:00 UTC of a local wall-clock time; 0 is unset.
using datetime = std::int64_t;

// Ten-thousandths of the currency unit: 12.5 is 125000.
using money = std::int64_t;

// A length of time in seconds, or a time of day as seconds after midnight.
struct duration {
    bool elapsed = false;
    std::int64_t seconds = 0;
    // The length counts as negative; the writers negate a lag's seconds when
    // it is set. No reader sets it: readers keep the sign in `seconds`.
    bool negative = false;

    duration() = default;
    // Cut toward zero; NaN gives 0 and values beyond the 64-bit range stop
    // at its ends.
    explicit duration(double secs);
    duration(int hours, int minutes, int secs);

    bool operator==(const duration& o) const
    {
        return elapsed == o.elapsed && seconds == o.seconds && negative == o.negative;
    }
    bool operator!=(const duration& o) const { return !(*this == o); }
};

// Conversions of the file units above into the model's.
namespace units {

// Tenths of minutes (MS Project XML lags, slack and delays) in seconds.
constexpr std::int64_t seconds_from_tenths_of_minutes(std::int64_t tenths)
{
    return tenths * 6;
}

// Thousandths of minutes (MS Project XML variances) in seconds, rounded to
// the nearest second.
inline std::int64_t seconds_from_thousandths_of_minutes(double thousandths)
{
    const double s = std::round(thousandths * 0.06);
    constexpr double limit = 9.2e18;
    if (std::isnan(s)) {
        return 0;
    }
    if (s >= limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (s <= -limit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(s);
}

// A percentage written as 0 to 100 as a fraction.
constexpr double fraction_from_percent(double percent)
{
    return percent / 100.0;
}

}  // namespace units

}  // namespace mpp

// The value kinds every record of the conversion model is made of.
#pragma once

#include <cstdint>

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
    // it is set. No reader sets it.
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

}  // namespace mpp

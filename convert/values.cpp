/*
 * Brings lengths of time, given as a floating-point count or as hours, minutes and seconds, to
 * whole seconds.
 */
#include "convert/values.h"

#include <cmath>
#include <limits>

namespace mpp {

duration::duration(double secs)
{
    constexpr double limit = 9.2e18;  // just inside the 64-bit range
    if (std::isnan(secs)) {
        seconds = 0;
    } else if (secs >= limit) {
        seconds = std::numeric_limits<std::int64_t>::max();
    } else if (secs <= -limit) {
        seconds = std::numeric_limits<std::int64_t>::min();
    } else {
        seconds = static_cast<std::int64_t>(std::trunc(secs));
    }
}

// Widening before multiplying keeps large hours from overflowing int; 1, 30, 0 gives 5400.
duration::duration(int hours, int minutes, int secs)
    : seconds(std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + secs)
{
}

}  // namespace mpp

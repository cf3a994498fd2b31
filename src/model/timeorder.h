// The order of time points the scheduler and the manager's heaps use: the
// raw tick order, in which an unset time comes after every real time (and
// before plus infinity). The date library's own operators answer false for
// any comparison with an unset time, which is no order at all.
#pragma once

#include <cstdint>
#include <limits>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "calendar/timecount.h"

// Plus infinity, then not-a-date-time, at the top; minus infinity at the
// bottom; real times by their ticks from 1400-01-01. The date library keeps
// exactly this order in its own count.
inline int64_t rawTimeTicks(const boost::posix_time::ptime& t)
{
    // The count of 1400-01-01 00:00.
    constexpr int64_t kEpoch = 192879360000000000LL;
    const int64_t count = schedule::timeCount(t);
    if (count >= std::numeric_limits<int64_t>::max() - 1 ||
        count == std::numeric_limits<int64_t>::min())
        return count;
    return count - kEpoch;
}

inline bool rawTimeLess(const boost::posix_time::ptime& a, const boost::posix_time::ptime& b)
{
    return rawTimeTicks(a) < rawTimeTicks(b);
}

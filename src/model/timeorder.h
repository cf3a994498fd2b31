// The order of time points the scheduler and the manager's heaps use: the
// raw tick order, in which an unset time comes after every real time (and
// before plus infinity). The date library's own operators answer false for
// any comparison with an unset time, which is no order at all.
#pragma once

#include <cstdint>
#include <limits>

#include <boost/date_time/posix_time/posix_time_types.hpp>

// Plus infinity, then not-a-date-time, at the top; minus infinity at the
// bottom; real times by their ticks.
inline int64_t rawTimeTicks(const boost::posix_time::ptime& t)
{
    if (t.is_pos_infinity())
        return std::numeric_limits<int64_t>::max();
    if (t.is_not_a_date_time())
        return std::numeric_limits<int64_t>::max() - 1;
    if (t.is_neg_infinity())
        return std::numeric_limits<int64_t>::min();
    static const boost::posix_time::ptime epoch(boost::gregorian::date(1400, 1, 1));
    return (t - epoch).ticks();
}

inline bool rawTimeLess(const boost::posix_time::ptime& a, const boost::posix_time::ptime& b)
{
    return rawTimeTicks(a) < rawTimeTicks(b);
}

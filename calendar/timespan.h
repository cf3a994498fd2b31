// Closed time spans {begin, last}, the argument of the non-work tests.
#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace schedule {

// Both ends included: `begin()` and `last()` of the period. Build one from
// an exclusive end with TimeSpan(begin, end), or from a last instant with
// spanOf(begin, last).
using TimeSpan = boost::posix_time::time_period;

inline TimeSpan spanOf(const boost::posix_time::ptime& begin, const boost::posix_time::ptime& last)
{
    return TimeSpan(begin, last + boost::posix_time::microseconds(1));
}

// Midnight of `d` to the last microsecond before the next midnight.
inline TimeSpan daySpan(const boost::gregorian::date& d)
{
    const boost::posix_time::ptime midnight(d);
    return TimeSpan(midnight, midnight + boost::gregorian::days(1));
}

// 0 Sunday to 6 Saturday, from the day number alone (the date library's own
// day_of_week splits the date into its fields first, which costs far more).
inline int weekdayOf(const boost::gregorian::date& d)
{
    return int((d.day_number() + 1) % 7);
}

// Spans given by callers may carry special ends; the rules treat those as
// meeting nothing rather than walking without end.
inline bool isFiniteSpan(const TimeSpan& span)
{
    return !span.begin().is_special() && !span.last().is_special();
}

}  // namespace schedule

// A time point as the count of microseconds the date library keeps inside
// it, and back: with that count the hot paths of the work arithmetic and of
// the scheduler's time order add and compare plain integers. The special
// values are the count's extremes: minus infinity the lowest, then the real
// times, then not-a-date-time, then plus infinity.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace schedule {

static_assert(sizeof(boost::posix_time::ptime) == sizeof(int64_t) &&
                  std::is_trivially_copyable<boost::posix_time::ptime>::value,
              "a time point is its count of microseconds");

inline int64_t timeCount(const boost::posix_time::ptime& t)
{
    int64_t count;
    std::memcpy(&count, &t, sizeof count);
    return count;
}

// Only for counts of real times (or the special counts themselves).
inline boost::posix_time::ptime timeOfCount(int64_t count)
{
    boost::posix_time::ptime t;
    std::memcpy(&t, &count, sizeof count);
    return t;
}

}  // namespace schedule

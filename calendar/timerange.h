// Whole units between two times, and the range record handed to the
// calendar's mask and duration queries.
#pragma once

#include <cstdint>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "calendar/baseunit.h"

namespace schedule {

// Signed count of whole units from `from` to `to`: seconds to hours by
// elapsed time (truncated toward zero), days by calendar dates (times of day
// ignored), weeks as days / 7, months and years by stepping the date.
// Throws std::runtime_error("invalid base unit type specified") for a bad
// unit. Special times count as 0.
int32_t unitsBetween(const boost::posix_time::ptime& from, const boost::posix_time::ptime& to,
                     BaseUnit unit);

struct TimeRange {
    boost::posix_time::ptime start;
    boost::posix_time::ptime finish;
    BaseUnit unit = Day;
    int32_t realUnits = 0;

    TimeRange(const boost::posix_time::ptime& start_, const boost::posix_time::ptime& finish_,
              BaseUnit unit_)
        : start(start_), finish(finish_), unit(unit_), realUnits(unitsBetween(start_, finish_, unit_))
    {
    }
};

}  // namespace schedule

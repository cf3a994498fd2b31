// Whether a calendar leaves activities a way to finish: the check the
// calendar editor makes before it accepts its calendars.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace schedule {
class Calendar;
}

// True when some day from `from` on lies in a stretch of non-work longer
// than a search for work time looks (schedule::Calendar::kSearchDays): an
// activity starting there could never finish. The whole span the scheduler
// may search, up to the last day the calendar counts, is checked in one
// bounded scan that steps over long stretches by their rules instead of day
// by day.
bool calendarLacksWork(const schedule::Calendar& calendar, const boost::posix_time::ptime& from);

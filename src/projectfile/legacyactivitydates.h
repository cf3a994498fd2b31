// The dates and duration at completion of activities in files before
// 0.53, which store one start and one finish.
#pragma once

#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <tinyxml.h>

#include "calendar/baseunit.h"
#include "model/activity.h"

namespace schedule {
class Calendar;
}

// A time attribute of a file before 0.53 ("datetime", "start", ...); text
// that does not read is an unset time.
boost::posix_time::ptime oldTime(const TiXmlElement& element, const char* name);

// Current, actual, early and late dates from "start", "finish", the
// progress types and the activity's total float, counted in `calendar`.
void deriveOldDates(const TiXmlElement& element, Activity& activity, const std::string& startType,
                    const std::string& finishType, const schedule::Calendar& calendar);

// The work between the current start and finish in the activity's unit.
schedule::BaseSpan oldAtCompletionDuration(const Activity& activity,
                                           const schedule::Calendar& calendar);

// A calendar counts work slot by slot from the first time it was asked
// about; this many slots of one unit are the most a derivation may make it
// count. Beyond, the dates are counted as if all time were work, with a
// warning: an old schedule in seconds spanning years would otherwise take
// minutes and gigabytes to open.
constexpr int64_t kOldDerivationSlotLimit = int64_t(1) << 20;

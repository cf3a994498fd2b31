// The days, and the ends of those days, an activity's start and finish are
// written on in another program's file.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "model/activity.h"

namespace qrvexp {

// A period as a file writes it: the instants whose days it shows as the
// start and the finish, and whether each stands at the end of its day's
// work (17:00 where a format writes times) or at its start (08:00).
struct ShownPeriod {
    boost::posix_time::ptime start;
    boost::posix_time::ptime finish;
    bool startAtDayEnd = false;
    bool finishAtDayEnd = true;
};

// The period of `a` from `start` to `last` (its last instant: the day its
// work ends on). A milestone or flag is one moment, and a file gets it as
// both its start and its finish: a start milestone where its day's work
// starts, a finish milestone where its day's work ends; so is a task of
// no length, at its start. Written as a task's two ends, such a finish
// would stand the day before its start (the last instant before a start
// milestone's moment), or the start on the day after the finish (a finish
// milestone at the end of Friday starts on Saturday 00:00): another
// program would place it a day late or give it a negative length.
inline ShownPeriod shownPeriod(const Activity& a, const boost::posix_time::ptime& start,
                               const boost::posix_time::ptime& last)
{
    const bool noLength =
        !a.isMilestoneOrFlag() && !start.is_special() && !last.is_special() && last < start;
    if (a.isStartMilestone() || a.isStartFlag() || noLength)
        return {start, start, false, false};
    if (a.isMilestoneOrFlag())
        return {last, last, true, true};
    return {start, last, false, true};
}

}  // namespace qrvexp

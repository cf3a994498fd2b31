// The days, and the ends of those days, an activity's start and finish are
// written on in another program's file.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "model/activity.h"
#include "model/milestoneday.h"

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
// both its start and its finish, on the day the table names it (`days`):
// a start milestone where that day's work starts, a finish milestone where
// it ends, or, where no work ends at it (a finish milestone where Monday's
// work starts after a weekend, or at the data date), where that day's work
// starts. A task of no length is one moment too, at its start. Written as a
// task's two ends, such a finish would stand the day before its start (the
// last instant before a start milestone's moment), or the start on the day
// after the finish (a finish milestone at the end of Friday starts on
// Saturday 00:00): another program would place it a day late or give it a
// negative length.
inline ShownPeriod shownPeriod(const MilestoneDays& days, const Activity& a,
                               const boost::posix_time::ptime& start,
                               const boost::posix_time::ptime& last)
{
    const bool noLength =
        !a.isMilestoneOrFlag() && !start.is_special() && !last.is_special() && last < start;
    if (noLength)
        return {start, start, false, false};
    if (a.isMilestoneOrFlag()) {
        const NamedMoment day = days.milestone(a, start);
        return {day.instant, day.instant, day.atDayEnd, day.atDayEnd};
    }
    return {start, last, false, true};
}

}  // namespace qrvexp

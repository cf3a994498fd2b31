// Where a date constraint holds an activity, asked by both passes of a run.
#include "calendar/calendar.h"
#include "model/cpmrun.h"
#include "model/timeorder.h"

namespace {

bool namesItsStart(Constraint::Type type)
{
    return type == Constraint::StartNoEarlier || type == Constraint::MustStartOn ||
           type == Constraint::StartNoLater;
}

}  // namespace

// A constraint date names a day: a start on it stands where that day's
// work starts, a finish where it ends, and a day without work (a Saturday,
// a holiday) gives no work to stand in, so the next work day's takes its
// place. A milestone or flag stands on the day at its own end of it: a
// start milestone at the end of Friday would show on the Monday after, a
// finish milestone at its start on the Thursday before. A finish milestone
// that a start constraint puts on a day without work stands where work
// next starts, the same point of work as the day itself: the end of the
// next work day would be a day late.
boost::posix_time::ptime constrainedMoment(const Activity& a, const schedule::Calendar& calendar,
                                           Constraint::Type type,
                                           const boost::posix_time::ptime& date,
                                           schedule::BaseUnit unit)
{
    if (date.is_not_a_date_time())
        return date;
    if (standsAtDayEnd(a) && namesItsStart(type)) {
        const boost::posix_time::ptime dayEnd = calendar.nextWorkEnd(date, unit);
        const boost::posix_time::ptime nextStart =
            calendar.nextWorkStart(date + schedule::BaseSpan{1, unit}, unit);
        return rawTimeLess(nextStart, dayEnd) ? nextStart : dayEnd;
    }
    if (heldAtDayEnd(a, type))
        return calendar.nextWorkEnd(date, unit);
    return calendar.nextWorkStart(date, unit);
}

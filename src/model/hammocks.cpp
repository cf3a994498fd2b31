// Hammocks span the activities they are related to: their dates are read
// from those activities after the forward pass.
#include "calendar/calendar.h"
#include "model/activitymanager.h"
#include "model/timeorder.h"

namespace {

using boost::posix_time::ptime;

// An unset bound takes the first value offered.
void takeEarlier(ptime& bound, const ptime& t)
{
    if (bound.is_not_a_date_time() || rawTimeLess(t, bound))
        bound = t;
}

void takeLater(ptime& bound, const ptime& t)
{
    if (bound.is_not_a_date_time() || rawTimeLess(bound, t))
        bound = t;
}

// A start on non-work time moves to the next work time; the data date
// itself may stay.
ptime workStartAtOrAfter(const schedule::Calendar& calendar, const ptime& t, const ptime& dataDate,
                         schedule::BaseUnit unit)
{
    if (t.is_special() || t == dataDate || !calendar.isNonWork(schedule::spanOf(t, t), unit))
        return t;
    return calendar.nextWorkStart(t, unit);
}

// A finish whose last moment is non-work time moves back to the end of the
// last work slot before it.
ptime workEndAtOrBefore(const schedule::Calendar& calendar, const ptime& t, schedule::BaseUnit unit)
{
    if (t.is_special())
        return t;
    const ptime last = t - boost::posix_time::microseconds(1);
    if (!calendar.isNonWork(schedule::spanOf(last, last), unit))
        return t;
    return calendar.finishAfter(calendar.addWork(t, {-1, unit}), {1, unit});
}

}  // namespace

bool ActivityManager::scheduleHammock(Activity& hammock, const ptime& dataDate)
{
    ptime start, finish;
    // The hammock as successor: its predecessors' ends bound it.
    for (const Relationship& r : hammock.predecessors()) {
        const Activity* x = r.getPredecessor();
        if (!x)
            continue;
        switch (r.getType()) {
            case Relationship::StartToStart:
                takeEarlier(start, x->earlyStart());
                break;
            case Relationship::FinishToStart:
                takeEarlier(start, x->earlyFinish());
                break;
            case Relationship::StartToFinish:
                takeLater(finish, x->earlyStart());
                break;
            case Relationship::FinishToFinish:
                takeLater(finish, x->earlyFinish());
                break;
            default:
                break;
        }
    }
    // The hammock as predecessor.
    for (const Relationship& r : hammock.successors()) {
        const Activity* x = r.getSuccessor();
        if (!x)
            continue;
        switch (r.getType()) {
            case Relationship::StartToStart:
                takeEarlier(start, x->earlyStart());
                break;
            case Relationship::StartToFinish:
                takeEarlier(start, x->earlyFinish());
                break;
            case Relationship::FinishToStart:
                takeLater(finish, x->earlyStart());
                break;
            case Relationship::FinishToFinish:
                takeLater(finish, x->earlyFinish());
                break;
            default:
                break;
        }
    }

    const schedule::Calendar& calendar = runCalendar(hammock);
    if (start.is_not_a_date_time())
        start = calendar.nextWorkStart(statusOnMaster_ ? storedProjectStart_ : dataDate, baseUnit_);
    if (finish.is_not_a_date_time())
        finish = latestEarlyFinish_;
    ptime early = rawTimeLess(finish, start) ? finish : start;
    ptime late = rawTimeLess(finish, start) ? start : finish;
    const schedule::BaseSpan duration = calendar.workBetween(early, late, baseUnit_);
    // A hammock that spans work starts and finishes on it: a start taken
    // from a finish (the end of a Friday) moves on to the next work time,
    // a finish taken from a start (a Monday) back to the end of the work
    // before it. Neither changes the work it spans.
    if (duration.count > 0) {
        early = workStartAtOrAfter(calendar, early, dataDate, baseUnit_);
        late = workEndAtOrBefore(calendar, late, baseUnit_);
    }
    hammock.setEarlyStart(early);
    hammock.setEarlyFinish(late);
    hammock.setDuration(duration);
    return true;
}

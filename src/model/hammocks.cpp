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
    const ptime early = rawTimeLess(finish, start) ? finish : start;
    const ptime late = rawTimeLess(finish, start) ? start : finish;
    hammock.setEarlyStart(early);
    hammock.setEarlyFinish(late);
    hammock.setDuration(calendar.workBetween(early, late, baseUnit_));
    return true;
}

#include "model/milestoneday.h"

#include <exception>
#include <vector>

#include "calendar/calendar.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"

namespace {

using boost::posix_time::microseconds;
using boost::posix_time::ptime;

bool endsWork(const Activity& a)
{
    return a.getType() == Activity::FinishMilestone || a.getType() == Activity::FinishFlag;
}

NamedMoment plainReading(const Activity& a, const ptime& moment)
{
    if (endsWork(a) && !moment.is_special())
        return {moment - microseconds(1), true};
    return {moment, false};
}

ptime midnightOf(const ptime& t)
{
    return ptime(t.date());
}

// The start of the first day at or after the day of `t` that holds work.
ptime workDayFrom(const schedule::Calendar& calendar, const ptime& t)
{
    return calendar.nextWorkStart(midnightOf(t), schedule::Day);
}

bool onWorkDay(const schedule::Calendar& calendar, const ptime& t)
{
    return workDayFrom(calendar, t) == midnightOf(t);
}

// Whether `moment` is the first moment the schedule lets work not yet done
// stand at, after `from` (the data date, the project start).
bool isFirstWorkAfter(const schedule::Calendar& calendar, schedule::BaseUnit unit,
                      const ptime& from, const ptime& moment)
{
    return !from.is_special() && calendar.nextWorkStart(from, unit) == moment;
}

}  // namespace

NamedMoment namedMilestoneMoment(const Activity& a, const ptime& moment,
                                 const schedule::Calendar& calendar, schedule::BaseUnit unit,
                                 const ptime& dataDate, const ptime& projectStart)
{
    const NamedMoment plain = plainReading(a, moment);
    if (!a.isMilestoneOrFlag() || moment.is_special())
        return plain;
    // A milestone reached stands at the actual date the user gave, a day
    // without work too: its day is that date, never one the calendar would
    // have chosen. But for a finish milestone finished where a work day's
    // work starts after days off (ticked finished where it waited): its
    // moment reads as the day off before, and it is named by that work day,
    // as it was shown.
    if (!a.isNotStarted()) {
        try {
            if (endsWork(a) && !onWorkDay(calendar, plain.instant) && onWorkDay(calendar, moment))
                return {moment, false};
        } catch (const std::exception&) {
        }
        return plain;
    }
    try {
        // A finish milestone is named by the day whose work it ends, where
        // work ends at it and it is not one waiting at the first moment its
        // schedule lets it stand.
        if (endsWork(a) && onWorkDay(calendar, plain.instant) &&
            !isFirstWorkAfter(calendar, unit, dataDate, moment) &&
            !isFirstWorkAfter(calendar, unit, projectStart, moment))
            return plain;
        // Else by the day whose work follows it: its own, or the next day
        // with work.
        if (onWorkDay(calendar, moment))
            return {moment, false};
        const ptime next = workDayFrom(calendar, moment);
        return next.is_special() ? plain : NamedMoment{next, false};
    } catch (const std::exception&) {
        // A calendar that cannot count there names nothing else.
        return plain;
    }
}

MilestoneDays::MilestoneDays(const ActivityManager* schedule, const ptime& dataDate)
    : schedule_(schedule), dataDate_(dataDate)
{
}

MilestoneDays::MilestoneDays(const Storepoint* storepoint)
    : schedule_(storepoint ? storepoint->activityManager() : nullptr),
      dataDate_(storepoint ? storepoint->dataDate : ptime())
{
}

NamedMoment MilestoneDays::milestone(const Activity& a, const ptime& moment) const
{
    const auto calendar = schedule_ ? schedule_->calendarOf(&a) : nullptr;
    if (!calendar)
        return plainReading(a, moment);
    return namedMilestoneMoment(a, moment, *calendar, schedule_->baseUnit(), dataDate_,
                                schedule_->storedProjectStart());
}

ptime MilestoneDays::start(const Activity& a, const ptime& start) const
{
    return a.isMilestoneOrFlag() ? milestone(a, start).instant : start;
}

ptime MilestoneDays::last(const Activity& a, const ptime& last) const
{
    if (!a.isMilestoneOrFlag() || last.is_special())
        return last;
    return milestone(a, last + microseconds(1)).instant;
}

ptime MilestoneDays::projectLast() const
{
    if (!schedule_)
        return ptime();
    const ptime finish = schedule_->projectFinish();
    if (finish.is_special() || schedule_->activityCount() == 0)
        return finish;
    std::vector<const Activity*> activities;
    schedule_->listActivities(activities);
    ptime latest;
    for (const Activity* a : activities) {
        if (a->currentFinish() != finish)
            continue;
        const ptime shown = a->isStartMilestone() || a->isStartFlag()
                                ? start(*a, a->currentStart())
                                : last(*a, a->currentLast());
        if (latest.is_special() || latest < shown)
            latest = shown;
    }
    return latest.is_special() ? finish - microseconds(1) : latest;
}

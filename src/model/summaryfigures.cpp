// The schedule-wide figures of the report: calendar and work days in total
// and from a date on, and the percent complete by days.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/timerange.h"
#include "model/activitymanager.h"
#include "model/timeorder.h"

namespace {

using boost::posix_time::ptime;

int daysBetween(const ptime& from, const ptime& to)
{
    return schedule::unitsBetween(from, to, schedule::Day);
}

int saturated(int64_t n)
{
    return int(std::clamp<int64_t>(n, INT_MIN, INT_MAX));
}

// An activity without current dates has no place in time to count from;
// skipping it also keeps a month or year step off an unset time, which the
// date library refuses.
bool hasCurrentDates(const Activity& a)
{
    return !a.currentStart().is_special() && !a.currentFinish().is_special();
}

int64_t originalDays(const std::vector<const Activity*>& activities)
{
    int64_t sum = 0;
    for (const Activity* a : activities)
        if (hasCurrentDates(*a))
            sum += daysBetween(a->currentStart(), a->currentStart() + a->duration());
    return sum;
}

int64_t remainingDays(const std::vector<const Activity*>& activities)
{
    int64_t sum = 0;
    for (const Activity* a : activities)
        if (hasCurrentDates(*a))
            sum += daysBetween(a->currentFinish() - a->remainingDuration(), a->currentFinish());
    return sum;
}

}  // namespace

int ActivityManager::calendarDaysTotal() const
{
    return daysBetween(storedProjectStart_, projectFinish());
}

int ActivityManager::calendarDaysRemaining(const ptime& date) const
{
    const ptime finish = projectFinish();
    return rawTimeLess(finish, date) ? 0 : daysBetween(date, finish);
}

int ActivityManager::workDaysTotal() const
{
    if (!defaultCalendar_)
        return 0;
    const ptime& start = storedProjectStart_;
    const ptime end = start + schedule::BaseSpan{calendarDaysTotal(), schedule::Day};
    return defaultCalendar_->workDuration(schedule::TimeRange(start, end, schedule::Day)).count;
}

int ActivityManager::workDaysRemaining(const ptime& date) const
{
    if (!defaultCalendar_ || rawTimeLess(projectFinish(), date))
        return 0;
    const ptime end = date + schedule::BaseSpan{calendarDaysRemaining(date), schedule::Day};
    return defaultCalendar_->workDuration(schedule::TimeRange(date, end, schedule::Day)).count;
}

int ActivityManager::originalDaysSum() const
{
    std::vector<const Activity*> all;
    listActivities(all);
    return saturated(originalDays(all));
}

int ActivityManager::remainingDaysSum() const
{
    std::vector<const Activity*> all;
    listActivities(all);
    return saturated(remainingDays(all));
}

// The sums are taken wide, so that a long schedule cannot overflow them
// on the way to a percentage.
int ActivityManager::percentComplete() const
{
    std::vector<const Activity*> all;
    listActivities(all);
    const int64_t original = originalDays(all);
    if (original == 0)
        return 0;
    const double remainingShare = double(remainingDays(all)) / double(original) * 100.0;
    const double truncated = std::clamp(remainingShare, -1e9, 1e9);
    return int(std::clamp<int64_t>(100 - int64_t(truncated), 0, 100));
}

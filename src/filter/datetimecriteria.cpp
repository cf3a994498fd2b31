/*
 * Tests an activity's dates against one or two stored dates. testedDates turns the field name into
 * a pair of dates, and matches reduces these and the operands to integer ticks and applies the
 * operator, so operators need not know the field. The schedule matters only to "Actual Dates",
 * where workedUntil asks the activity's calendar how far the work has come.
 */
#include <exception>

#include <glog/logging.h>

#include "base/text.h"
#include "calendar/calendar.h"
#include "filter/criteria.h"
#include "model/activitymanager.h"
#include "model/timeorder.h"

namespace op = CriteriaOperator;
using boost::posix_time::ptime;

namespace {

// The activity's dates a field names: a span from first to second, or one
// date as both.
struct TestedDates {
    // Both dates start as not-a-date-time and stay so for a field name that testedDates does not
    // know.
    ptime first;
    ptime second;
};

// Where the work done so far ends: the started activity's worked units on
// from its start, in its calendar. Unset when that cannot be said.
ptime workedUntil(const Activity& activity, const ActivityManager* schedule)
{
    const ActivityManager::CalendarPtr calendar =
        schedule ? schedule->calendarOf(&activity) : nullptr;
    if (!calendar)
        return ptime();
    // With 10 units at completion and 4 remaining, 6 units have been worked.
    const schedule::BaseSpan worked{
        activity.atCompletionDuration().count - activity.remainingDuration().count,
        activity.getBaseUnit()};
    // A calendar that cannot work out the finish costs only this one end date: the error is logged
    // and the test goes on with an unset date.
    try {
        return calendar->finishAfter(activity.currentStart(), worked);
    } catch (const std::exception& e) {
        LOG(ERROR) << "Cannot compute the actual dates of activity "
                   << qrv::toUtf8(activity.getId()) << ": " << e.what();
        return ptime();
    }
}

// False when the field never matches this activity.
bool testedDates(const Activity& activity, const ActivityManager* schedule, const wxString& field,
                 TestedDates& dates)
{
    if (field == "Actual Dates") {
        const bool started = activity.isStarted();
        const bool finished = activity.isFinished();
        if (!started && !finished)
            return false;
        // The current finish is the end only when both flags are set; otherwise the end is
        // computed from the work done. An end that cannot be computed sorts after every real date,
        // so the span then passes "Later Than" any real date.
        dates = {activity.currentStart(),
                 started && finished ? activity.currentFinish() : workedUntil(activity, schedule)};
    } else if (field == "Actual Start") {
        if (!activity.isStarted())
            return false;
        // A single date fills both places, so the tests of either end in matches come down to one
        // comparison.
        dates = {activity.currentStart(), activity.currentStart()};
    } else if (field == "Actual Finish") {
        if (!activity.isFinished())
            return false;
        dates = {activity.currentFinish(), activity.currentFinish()};
    } else if (field == "Early Dates") {
        dates = {activity.currentStart(), activity.currentFinish()};
    } else if (field == "Early Start") {
        dates = {activity.currentStart(), activity.currentStart()};
    } else if (field == "Early Finish") {
        dates = {activity.currentFinish(), activity.currentFinish()};
    } else if (field == "Late Dates") {
        dates = {activity.lateStart(), activity.lateFinish()};
    } else if (field == "Late Start") {
        dates = {activity.lateStart(), activity.lateStart()};
    } else if (field == "Late Finish") {
        dates = {activity.lateFinish(), activity.lateFinish()};
    } else if (field == "Estimated Dates" || field == "Estimated Start" ||
               field == "Estimated Finish") {
        // These fields fail before the operator is looked at, so "Is Not Equal To" fails as well.
        return false;
    }
    // An unknown field also arrives here, with both dates unset, and is tested like any other.
    return true;
}

}  // namespace

DateTimeCriteria::DateTimeCriteria(const wxString& field, const wxString& equality,
                                   const ptime& value1, const ptime& value2)
    : Criteria(DateTime, field, equality), value1_(value1), value2_(value2)
{
}

bool DateTimeCriteria::setValue1(const ptime& value)
{
    value1_ = value;
    return true;
}

bool DateTimeCriteria::setValue2(const ptime& value)
{
    value2_ = value;
    return true;
}

bool DateTimeCriteria::matches(const Activity* activity, const ActivityManager* schedule)
{
    if (!activity)
        return false;
    TestedDates dates;
    if (!testedDates(*activity, schedule, getField(), dates))
        return false;

    // Integers give every pair of dates an order, unset ones included.
    const int64_t first = rawTimeTicks(dates.first);
    const int64_t second = rawTimeTicks(dates.second);
    const int64_t value1 = rawTimeTicks(value1_);
    const int64_t value2 = rawTimeTicks(value2_);
    const wxString equality = getEquality();
    // One end is enough for this and the next test: a span from 1 to 10 March is both later and
    // earlier than 5 March.
    if (equality == op::LaterThan)
        return first > value1 || second > value1;
    if (equality == op::EarlierThan)
        return first < value1 || second < value1;
    // Equality looks at the start alone: a span from 1 to 10 March equals 1 March but not 10
    // March.
    if (equality == op::IsEqualTo)
        return first == value1;
    if (equality == op::IsNotEqualTo)
        return first != value1;
    // The activity's span and the range overlap; touching ends count.
    if (equality == op::WithinRange)
        return first <= value2 && second >= value1;
    // The exact opposite of the test above. For a range from 5 to 8 March, a span from 1 to 5
    // March is within, and one from 1 to 4 March is not.
    if (equality == op::NotWithinRange)
        return first > value2 || second < value1;
    // Operators of other kinds, such as "Greater Than", match nothing.
    return false;
}

/*
 * Tests an activity by comparing the name of its calendar with a stored name.
 */
#include "base/text.h"
#include "calendar/calendar.h"
#include "filter/criteria.h"
#include "model/activitymanager.h"

namespace op = CriteriaOperator;

CalendarCriteria::CalendarCriteria(const wxString& field, const wxString& equality,
                                   const wxString& calendar)
    : Criteria(Calendar, field, equality), calendar_(calendar)
{
}

bool CalendarCriteria::setCalendar(const wxString& calendar)
{
    calendar_ = calendar;
    return true;
}

bool CalendarCriteria::matches(const Activity* activity, const ActivityManager* schedule)
{
    // A null activity fails even "Is Not Equal To".
    if (!activity)
        return false;
    // Without a schedule or any calendar the activity's calendar has the
    // empty name.
    std::string name;
    if (schedule) {
        if (const ActivityManager::CalendarPtr calendar = schedule->calendarOf(activity))
            name = calendar->getName();
    }
    // The comparison is by UTF-8 bytes, so case counts. An empty stored name equals the name used
    // when there is no schedule.
    const bool equal = name == qrv::toUtf8(calendar_);
    const wxString equality = getEquality();
    if (equality == op::IsEqualTo)
        return equal;
    if (equality == op::IsNotEqualTo)
        return !equal;
    // Other operators, such as "Contains", let no activity pass.
    return false;
}

// The calendars of a schedule: the list, the default calendar, and which
// activities work on which calendar.
#include <algorithm>

#include "calendar/calendar.h"
#include "model/activitymanager.h"

// Null is accepted, and activities without an assignment then have no calendar at all. The list is
// not consulted.
bool ActivityManager::setDefaultCalendar(const CalendarPtr& calendar)
{
    defaultCalendar_ = calendar;
    noteLogicChange();
    return true;
}

bool ActivityManager::addCalendar(const CalendarPtr& calendar)
{
    if (!calendar)
        return false;
    // Pointers are compared, not names, so two calendars of the same name can both be listed;
    // findCalendar then returns the earlier one.
    if (std::find(calendars_.begin(), calendars_.end(), calendar) != calendars_.end())
        return false;
    calendars_.push_back(calendar);
    return true;
}

bool ActivityManager::insertCalendar(const CalendarPtr& calendar, std::size_t position)
{
    if (!calendar)
        return false;
    if (std::find(calendars_.begin(), calendars_.end(), calendar) != calendars_.end())
        return false;
    // A position past the end appends: with 3 calendars, position 10 is cut to 3.
    calendars_.insert(
        calendars_.begin() + static_cast<std::ptrdiff_t>(std::min(position, calendars_.size())),
        calendar);
    return true;
}

bool ActivityManager::removeCalendar(const CalendarPtr& calendar)
{
    // The argument may be an element of the list about to shrink.
    const CalendarPtr removed = calendar;
    const auto listed = std::find(calendars_.begin(), calendars_.end(), removed);
    if (!removed || listed == calendars_.end())
        return false;
    calendars_.erase(listed);
    noteLogicChange();
    // Activities assigned to the calendar lose their entry here and so fall back to the default
    // one. The lookup needs the copy: with a list A, B and an argument referring to the first
    // element, the argument may read B after the erase above.
    auto& byCalendar = calendarAssignments_.get<ByCalendar>();
    const auto range = byCalendar.equal_range(removed.get());
    byCalendar.erase(range.first, range.second);
    calendarUseCounts_.erase(removed);
    return true;
}

ActivityManager::CalendarPtr ActivityManager::findCalendar(const std::string& name) const
{
    for (const CalendarPtr& c : calendars_)
        if (c->getName() == name)
            return c;
    return nullptr;
}

ActivityManager::CalendarPtr ActivityManager::calendarOf(const Activity* activity) const
{
    return heldCalendarOf(activity);
}

const schedule::Calendar* ActivityManager::calendarPointerOf(const Activity* activity) const
{
    return heldCalendarOf(activity).get();
}

// The result refers to an entry or to the default member, so it must not be used after that entry
// is erased.
const ActivityManager::CalendarPtr& ActivityManager::heldCalendarOf(const Activity* activity) const
{
    if (calendarAssignments_.empty())
        return defaultCalendar_;
    const auto found = calendarAssignments_.find(activity);
    return found == calendarAssignments_.end() ? defaultCalendar_ : found->calendar;
}

// Tells whether an entry is missing: an activity explicitly assigned the default calendar gives
// false.
bool ActivityManager::usesDefaultCalendar(const Activity* activity) const
{
    return calendarAssignments_.find(activity) == calendarAssignments_.end();
}

bool ActivityManager::setActivityCalendar(const Activity* activity, const CalendarPtr& calendar)
{
    // An activity of another manager would leave an entry keyed by an
    // address this manager does not control.
    if (!calendar || !heldActivity(activity))
        return false;
    // The argument may refer to the pointer inside the entry that the next call erases. Clearing
    // first also lowers the old count, so reassigning the same calendar takes it from 2 to 1 and
    // back to 2.
    const CalendarPtr assigned = calendar;
    clearActivityCalendar(activity);
    calendarAssignments_.insert(CalendarAssignment{activity, assigned});
    ++calendarUseCounts_[assigned];
    noteLogicChange();
    return true;
}

bool ActivityManager::clearActivityCalendar(const Activity* activity)
{
    const auto found = calendarAssignments_.find(activity);
    if (found == calendarAssignments_.end())
        return false;
    // Done before the erase because the calendar is read from the entry. A count of 0 keeps its
    // key.
    const auto count = calendarUseCounts_.find(found->calendar);
    if (count != calendarUseCounts_.end() && count->second > 0)
        --count->second;
    calendarAssignments_.erase(found);
    noteLogicChange();
    return true;
}

// Asks the default calendar, used or not, then those with a use count above 0, stopping at the
// first that has work. With no calendar to ask the answer is false, which is why `asked` is kept.
bool ActivityManager::isNonWorkInAllCalendars(const schedule::TimeSpan& span,
                                              schedule::BaseUnit unit) const
{
    bool asked = false;
    bool nonWork = true;
    if (defaultCalendar_) {
        nonWork = defaultCalendar_->isNonWork(span, unit);
        asked = true;
    }
    for (const auto& [calendar, uses] : calendarUseCounts_) {
        if (!nonWork)
            break;
        if (uses == 0)
            continue;
        nonWork = calendar->isNonWork(span, unit);
        asked = true;
    }
    return asked && nonWork;
}

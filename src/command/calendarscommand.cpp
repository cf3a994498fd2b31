/*
 * Applies a CalendarEdit to the schedule the command is bound to, and takes it back. While it
 * works, Do records what it removed, added and overwrote; Undo then restores contents, takes out
 * the additions, reinserts the removals and resets the default. Both look the schedule up anew and
 * return false, with nothing changed, when it is not found.
 */
#include "command/calendarscommand.h"

#include <algorithm>

#include "calendar/calendar.h"
#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "model/activitymanager.h"

namespace {

// Reschedule with the new calendars, then redraw the table, panels and
// chart windows.
constexpr int kCalendarsChanged =
    UpdateMask::Reschedule | UpdateMask::Table | UpdateMask::SidePanels | UpdateMask::ViewWindows;

}  // namespace

CalendarsCommand::CalendarsCommand(CommandView* view, const CalendarEdit& edit)
    : wxCommand(true, "Change Calendars"), view_(view), storepoint_(view), edit_(edit)
{
}

bool CalendarsCommand::Do()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    removed_.clear();
    added_.clear();
    contentBefore_.clear();
    defaultBefore_ = manager->getDefaultCalendar();

    std::vector<const Activity*> activities;
    manager->listActivities(activities);
    for (const CalendarPtr& calendar : edit_.removed) {
        const auto& list = manager->calendars();
        const auto listed = std::find(list.begin(), list.end(), calendar);
        if (listed == list.end())
            continue;
        // The position counts in the list as earlier removals left it. Removing A and then B from
        // A, B, C records 0 and 0, so Undo must go backwards: B in at 0, then A in at 0.
        Removed removed{calendar, static_cast<std::size_t>(listed - list.begin()), {}};
        // Activities on the default calendar are left out; listing them would make Undo give them
        // an assignment of their own.
        for (const Activity* a : activities)
            if (!manager->usesDefaultCalendar(a) && manager->calendarOf(a) == calendar)
                removed.assigned.push_back(a->getId());
        manager->removeCalendar(calendar);
        removed_.push_back(std::move(removed));
    }
    for (const auto& [working, stored] : edit_.entries) {
        if (!working || !stored)
            continue;
        if (working == stored) {
            if (manager->addCalendar(stored))
                added_.push_back(stored);
            continue;
        }
        // The copy must be taken before the assignment below, which overwrites the content of the
        // shared object and leaves its pointer as it is.
        contentBefore_.emplace_back(stored, std::make_unique<schedule::Calendar>(*stored));
        *stored = *working;
    }
    manager->setDefaultCalendar(edit_.defaultCalendar);
    announceChange(view_, kCalendarsChanged);
    return true;
}

bool CalendarsCommand::Undo()
{
    ActivityManager* manager = storepoint_.schedule(view_);
    if (!manager)
        return false;
    for (const auto& [stored, before] : contentBefore_)
        *stored = *before;
    for (auto it = added_.rbegin(); it != added_.rend(); ++it)
        manager->removeCalendar(*it);
    for (auto it = removed_.rbegin(); it != removed_.rend(); ++it) {
        manager->insertCalendar(it->calendar, it->position);
        for (const wxString& id : it->assigned)
            if (manager->hasActivity(id))
                manager->setActivityCalendar(manager->findActivity(id), it->calendar);
    }
    manager->setDefaultCalendar(defaultBefore_);
    announceChange(view_, kCalendarsChanged);
    return true;
}

/*
 * Reruns the schedule through the view's update and keeps copies of the activities from before the
 * first run. Do compares those copies with the result to decide whether there is anything to undo,
 * and Undo writes them back without asking for another run.
 */
#include "command/schedulenowcommand.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "base/notifier.h"
#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"

namespace {

// What a run of the schedule works out for an activity.
bool sameSchedule(const Activity& a, const Activity& b)
{
    // Only dates, floats, durations and the longest path mark count; a difference in any other
    // field does not make a step.
    return a.currentStart() == b.currentStart() && a.currentLast() == b.currentLast() &&
           a.earlyStart() == b.earlyStart() && a.earlyLast() == b.earlyLast() &&
           a.lateStart() == b.lateStart() && a.lateLast() == b.lateLast() &&
           a.actualStart() == b.actualStart() && a.actualLast() == b.actualLast() &&
           a.freeFloat() == b.freeFloat() && a.totalFloat() == b.totalFloat() &&
           a.duration() == b.duration() && a.atCompletionDuration() == b.atCompletionDuration() &&
           a.remainingDuration() == b.remainingDuration() &&
           a.isOnLongestPath() == b.isOnLongestPath();
}

}  // namespace

ScheduleNowCommand::ScheduleNowCommand(CommandView* view)
    : wxCommand(true, "Schedule Now"), view_(view), storepoint_(view)
{
}

// Defined where Activity is a complete type, as the owned copies need it for their deletion.
ScheduleNowCommand::~ScheduleNowCommand() = default;

bool ScheduleNowCommand::Do()
{
    const std::shared_ptr<Storepoint> storepoint = storepoint_.storepoint(view_);
    ActivityManager* schedule = storepoint ? storepoint->activityManager() : nullptr;
    if (!schedule)
        return false;
    if (storepoint != view_->shownStorepoint()) {
        qrv::showMessage(_("The project shows another storepoint now than the one that was "
                           "scheduled. Nothing was changed."),
                         _("Schedule Now"), wxOK | wxICON_EXCLAMATION);
        return false;
    }
    const bool first = before_.empty();
    // The copies must be taken before the announcement below, which sets off the scheduling. A
    // redo finds them already filled and keeps them.
    if (first) {
        std::vector<Activity*> copies;
        schedule->cloneActivities(copies);
        for (Activity* copy : copies)
            before_.emplace_back(copy);
    }
    announceChange(view_, UpdateMask::RowsChanged | UpdateMask::Reschedule);
    if (!first)
        return true;
    for (const auto& copy : before_) {
        // One activity that is gone or differs is enough to keep the step. With no activities the
        // loop does not run, and the answer is false.
        const Activity* now = schedule->findActivity(copy->getId());
        if (!now || !sameSchedule(*now, *copy))
            return true;
    }
    // Nothing moved: no step to undo.
    return false;
}

bool ScheduleNowCommand::Undo()
{
    ActivityManager* schedule = storepoint_.schedule(view_);
    if (!schedule)
        return false;
    for (const auto& copy : before_)
        schedule->updateActivity(*copy, "-1");
    announceChange(view_, UpdateMask::RowsChanged);
    return true;
}

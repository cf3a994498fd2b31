/*
 * Recomputes an activity's dates and durations after one of them changes, using the calendar's
 * work arithmetic. The date setters store the new date, let setDuration recount an unstarted
 * activity's duration unless that is what is kept, then derive the opposite date. A start or
 * finish that has already happened is not derived again. The date and duration setters end by
 * refreshing the duration at completion.
 */
#include "model/activitytimeeditor.h"

#include <cmath>

#include "calendar/calendar.h"
#include "model/activity.h"

using schedule::BaseSpan;

ActivityTimeEditor::ActivityTimeEditor(Activity* activity_,
                                       std::shared_ptr<schedule::Calendar> calendar_)
    : activity(activity_), calendar(std::move(calendar_))
{
    if (!calendar)
        calendar = std::make_shared<schedule::Calendar>("");
}

BaseSpan ActivityTimeEditor::currentWork() const
{
    return calendar->workDuration(schedule::TimeRange(
        activity->currentStart(), activity->currentFinish(), activity->getBaseUnit()));
}

void ActivityTimeEditor::refreshAtCompletion()
{
    activity->setAtCompletionDuration(activity->isNotStarted() ? activity->duration()
                                                               : currentWork());
}

void ActivityTimeEditor::setDuration(const BaseSpan& duration, int mode)
{
    activity->setDuration(activity->isMilestoneOrFlag() ? BaseSpan{0, activity->getBaseUnit()}
                                                        : duration);
    // Read back because a milestone or flag was given zero, whatever was asked for.
    const BaseSpan d = activity->duration();
    // KeepDuration passes both tests: the start is derived from the finish, then the finish from
    // that start. Without a calendar, KeepFinish with a finish on the 10th and three days puts the
    // start on the 7th.
    if (mode != KeepStart && !activity->isStarted())
        activity->setCurrentStart(
            calendar->addWork(activity->currentFinish(), BaseSpan{-d.count, d.unit}));
    if (mode != KeepFinish && !activity->isFinished())
        activity->setCurrentFinish(calendar->finishAfter(activity->currentStart(), d));
    if (activity->isNotStarted()) {
        // The billed amount follows the remaining duration as a share of the
        // duration at completion, which must be the new one by then: with
        // the old one, an unstarted task whose start moved later would bill
        // the days it lost.
        refreshAtCompletion();
        activity->setRemainingDuration(d);
    }
    refreshAtCompletion();
}

void ActivityTimeEditor::setCurrentStart(const boost::posix_time::ptime& start, int mode)
{
    activity->setCurrentStart(start);
    if (activity->isStarted())
        activity->setActualStart(activity->currentStart());
    // With KeepFinish the moved start becomes a new duration: from the 3rd to the 5th, with a
    // finish on the 10th and no calendar, seven days become five.
    if (mode != KeepDuration && activity->isNotStarted())
        setDuration(currentWork(), KeepStart);
    if (mode != KeepFinish && !activity->isFinished())
        activity->setCurrentFinish(
            calendar->finishAfter(activity->currentStart(), activity->duration()));
    refreshAtCompletion();
}

void ActivityTimeEditor::setCurrentFinish(const boost::posix_time::ptime& finish, int mode)
{
    activity->setCurrentFinish(finish);
    if (activity->isFinished())
        activity->setActualFinish(activity->currentFinish());
    // KeepFinish protects the date just set: setDuration may rewrite the start from it, but not
    // the reverse.
    if (mode != KeepDuration && activity->isNotStarted())
        setDuration(currentWork(), KeepFinish);
    if (mode != KeepStart && !activity->isStarted()) {
        const BaseSpan d = activity->duration();
        activity->setCurrentStart(
            calendar->addWork(activity->currentFinish(), BaseSpan{-d.count, d.unit}));
    }
    refreshAtCompletion();
}

bool ActivityTimeEditor::setPercentComplete(double percent)
{
    // Nothing remains of a finished activity, so the percent is ignored, even one out of range.
    if (activity->isFinished()) {
        activity->setRemainingDuration(BaseSpan{0, activity->getBaseUnit()});
        return true;
    }
    // Negated so that NaN, which fails both comparisons, is refused too.
    if (!(percent >= 0.0 && percent <= 100.0))
        return false;
    // Only whole units count as worked: seven days at 50 percent give 3.5, cut to 3, so seven at
    // completion leave four.
    const double worked = std::trunc(currentWork().count * percent / 100.0);
    const BaseSpan atCompletion = activity->atCompletionDuration();
    activity->setRemainingDuration(
        BaseSpan{atCompletion.count - int32_t(worked), atCompletion.unit});
    return true;
}

bool ActivityTimeEditor::setRemainingDuration(const BaseSpan& remaining)
{
    return activity->setRemainingDuration(remaining);
}

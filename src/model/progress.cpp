// The end of a completed run (current dates, durations at completion and
// the date indexes) and progress recorded as if work went to schedule.
#include "calendar/calendar.h"
#include "model/cpmrun.h"
#include "model/timeorder.h"

namespace {

using boost::posix_time::ptime;

bool atOrBefore(const ptime& a, const ptime& b)
{
    return !rawTimeLess(b, a);
}

}  // namespace

// The date indexes end up as a rebuild would leave them; only the entries
// of activities whose current dates moved are repositioned.
void ActivityManager::finishSchedule()
{
    const CpmNetwork& net = run_->network;
    for (uint32_t i = 0; i < net.size(); ++i) {
        if (i + kPrefetchAhead < net.size())
            prefetchActivity(net.activity(uint32_t(i + kPrefetchAhead)));
        finishActivity(i);
    }
}

void ActivityManager::finishActivity(uint32_t i)
{
    Activity& a = run_->network.activity(i);
    const ptime oldStart = a.currentStart(), oldFinish = a.currentFinish();
    // A milestone's ends move together, so the finish goes last.
    a.setCurrentPeriod(a.earlyStart(), a.earlyFinish());
    const ptime start = a.currentStart(), finish = a.currentFinish();
    const RunCalendar& calendar = run_->runCalendars[run_->calendarIndex[i]];
    int64_t days;
    if (calendar.days && a.getBaseUnit() == schedule::Day &&
        calendar.work(schedule::timeCount(start), schedule::timeCount(finish), days))
        a.setAtCompletionDuration({int32_t(days), schedule::Day});
    else
        a.setAtCompletionDuration(calendar.calendar->workBetween(start, finish, a.getBaseUnit()));
    ++scheduledCount_;
    if (rawTimeTicks(oldStart) != rawTimeTicks(start) ||
        rawTimeTicks(oldFinish) != rawTimeTicks(finish)) {
        const CpmRun::Done& done = run_->done[i];
        if (rawTimeTicks(start) != rawTimeTicks(done.earlyStart) ||
            rawTimeTicks(finish) != rawTimeTicks(done.earlyFinish))
            run_->doneHoldsMovedDates = false;
        run_->movedInHeaps.push_back(i);
    }
}

void ActivityManager::placeMovedInHeaps() noexcept
{
    CpmRun& run = *run_;
    const CpmNetwork& net = run.network;
    std::vector<uint32_t>& moved = run.movedInHeaps;
    // A few moved entries are cheaper to settle one by one; when a good
    // part of the schedule moved, one rebuild of each index is; and when
    // every activity moved (a first schedule), the indexes are laid out
    // anew from the dates the run noted, going to the activities in the
    // run's order rather than the indexes'. Every activity has its entries
    // from when it was added, so only laying out anew allocates.
    const auto activityAt = [&](std::size_t k) { return &net.activity(moved[k]); };
    const auto startAt = [&](std::size_t k) { return activityAt(k)->currentStart(); };
    const auto finishAt = [&](std::size_t k) { return activityAt(k)->currentFinish(); };
    try {
        if (moved.size() * 8 < startHeap_.size()) {
            for (const uint32_t i : moved)
                placeInHeaps(&net.activity(i));
        } else if (moved.size() == net.size() && net.size() == activities_.size()) {
            if (run.doneHoldsMovedDates)
                replaceDateIndexes(
                    startHeap_, finishHeap_, moved.size(), activityAt,
                    [&](std::size_t k) { return run.done[moved[k]].earlyStart; },
                    [&](std::size_t k) { return run.done[moved[k]].earlyFinish; });
            else
                replaceDateIndexes(startHeap_, finishHeap_, moved.size(), activityAt, startAt,
                                   finishAt);
        } else {
            startHeap_.setAll(moved.size(), activityAt, startAt);
            finishHeap_.setAll(moved.size(), activityAt, finishAt);
        }
    } catch (const std::bad_alloc&) {
        // Without memory for a new layout, the entries are settled where
        // they lie, which needs none.
        for (const uint32_t i : moved)
            placeInHeaps(&net.activity(i));
    }
    moved.clear();
}

void ActivityManager::rebuildDateIndexes()
{
    startHeap_.clear();
    finishHeap_.clear();
    for (const Activity* a : activities_)
        placeInHeaps(a);
}

void ActivityManager::progressOnSchedule(const ptime& date)
{
    // Every current date would count as "at or before" an unset date.
    if (date.is_special())
        return;
    for (Activity* a : activities_) {
        if (!atOrBefore(a->currentStart(), date))
            continue;
        if (!a->isStarted())
            a->setActualStart(a->currentStart());
        if (atOrBefore(a->currentFinish(), date) && !a->isFinished())
            a->setActualFinishAndStart(a->currentFinish());
        if (!a->isStarted() || a->isFinished())
            continue;

        // The remaining work counts to the early finish. An activity that no
        // run has dated yet (added while automatic scheduling was off)
        // counts from its current dates instead; without those either, its
        // remaining duration stays as it is.
        ptime from = a->earlyStart(), to = a->earlyFinish();
        if (from.is_special() || to.is_special()) {
            from = a->currentStart();
            to = a->currentFinish();
        }
        if (from.is_special() || to.is_special())
            continue;
        const schedule::Calendar& calendar = runCalendar(*a);
        const schedule::BaseUnit unit = a->getBaseUnit();
        const schedule::BaseSpan total = calendar.workBetween(from, to, unit);
        schedule::BaseSpan remaining{0, unit};
        if (atOrBefore(date, to))
            remaining = calendar.workBetween(date, to, unit);
        if (remaining.count < 0)
            remaining = {0, unit};
        if (remaining.count > total.count)
            remaining = total;
        a->setRemainingDuration(remaining);
    }
}

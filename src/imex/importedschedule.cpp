#include "imex/importedschedule.h"

#include <exception>
#include <optional>
#include <set>

#include <glog/logging.h>

#include "base/clock.h"
#include "base/notifier.h"
#include "calendar/calendar.h"
#include "imex/importproblems.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "model/timeorder.h"
#include "project/projectdata.h"

namespace qrvimp {

namespace {

using boost::posix_time::ptime;

ptime latest(const ptime& a, const ptime& b)
{
    if (a.is_special())
        return b;
    if (b.is_special())
        return a;
    return rawTimeLess(a, b) ? b : a;
}

// What the progress of a schedule says of the moment it stands at.
struct ProgressMoments {
    // The latest actual date: nothing done lies after the data date.
    ptime done;
    // Where the work left of each activity under way begins, counted back
    // from its finish on its calendar, earliest first, each once.
    std::set<ptime> resumes;
};

ProgressMoments progressMomentsOf(const ActivityManager& schedule)
{
    ProgressMoments moments;
    std::vector<const Activity*> activities;
    schedule.listActivities(activities);
    for (const Activity* a : activities) {
        if (a->getType() == Activity::Hammock || a->isNotStarted())
            continue;
        if (a->isFinished()) {
            moments.done = latest(moments.done, a->actualFinish());
            continue;
        }
        moments.done = latest(moments.done, a->actualStart());
        const schedule::BaseSpan left = a->remainingDuration();
        const ptime finish = a->currentFinish();
        const auto calendar = schedule.calendarOf(a);
        if (left.count <= 0 || finish.is_special() || !calendar)
            continue;
        try {
            const ptime resume =
                calendar->addWork(finish, schedule::BaseSpan(-left.count, left.unit));
            if (!resume.is_special())
                moments.resumes.insert(resume);
        } catch (const std::exception& e) {
            LOG(WARNING) << "Could not count back the work left of an imported activity: "
                         << e.what();
        }
    }
    return moments;
}

// The first work time at or after `t` on the schedule's default calendar:
// a data date after Friday's work is the Monday's start.
ptime workTimeFrom(const ActivityManager& schedule, const ptime& t)
{
    const auto calendar = schedule.getDefaultCalendar();
    if (!calendar || t.is_special())
        return t;
    try {
        const ptime work = calendar->nextWorkStart(t, schedule::Day);
        if (!work.is_special() && !rawTimeLess(work, t))
            return work;
    } catch (const std::exception&) {
    }
    return t;
}

// How many activities a schedule run at `dataDate` by the progress rule
// moves from the dates the file gives; nothing when the run cannot end.
std::optional<std::size_t> movedByRun(const ActivityManager& schedule, const ptime& dataDate,
                                      bool onMaster, bool retainedLogic)
{
    ActivityManager run(schedule);
    run.setStatusOnMaster(onMaster);
    run.setRetainedLogic(retainedLogic);
    {
        qrv::RecordingNotifier quiet;
        const qrv::ScopedNotifier hush(quiet);
        try {
            if (!run.schedule(dataDate))
                return std::nullopt;
        } catch (const std::exception& e) {
            LOG(WARNING) << "The imported schedule could not be run: " << e.what();
            return std::nullopt;
        }
    }
    std::vector<const Activity*> activities;
    schedule.listActivities(activities);
    std::size_t moved = 0;
    for (const Activity* a : activities) {
        const Activity* after = run.findActivity(a->getId());
        if (after && (after->currentStart() != a->currentStart() ||
                      after->currentFinish() != a->currentFinish()))
            ++moved;
    }
    return moved;
}

// A data date and progress rule a file's dates may follow, and how many
// of them a schedule run by it moves.
struct Reading {
    ptime dataDate;
    bool onCurrent = false;
    std::size_t moved = 0;
};

// The readings tried in turn; the first of those that move fewest dates.
// Nothing where no run can end (a loop).
class Readings {
public:
    Readings(const ActivityManager& schedule, bool retainedLogic)
        : schedule_(schedule), retainedLogic_(retainedLogic)
    {
    }

    void tryReading(const ptime& dataDate, bool onCurrent)
    {
        for (const Reading& tried : tried_)
            if (tried.dataDate == dataDate && tried.onCurrent == onCurrent)
                return;
        tried_.push_back({dataDate, onCurrent, 0});
        const std::optional<std::size_t> moved =
            movedByRun(schedule_, dataDate, !onCurrent, retainedLogic_);
        if (moved && (!best_ || *moved < best_->moved))
            best_ = Reading{dataDate, onCurrent, *moved};
    }

    const std::optional<Reading>& best() const { return best_; }

private:
    const ActivityManager& schedule_;
    bool retainedLogic_;
    std::vector<Reading> tried_;
    std::optional<Reading> best_;
};

void takeRule(LayoutData& layout, bool onCurrent)
{
    if (onCurrent != layout.statusOnCurrent())
        layout.setStatusOnCurrent(onCurrent);
}

// How many of the earliest places work under way resumes at are tried as
// the data date: a file whose activities lost their own calendars (CSV
// has no place for them) counts some work left back on another calendar,
// which can put its resume a day or two off.
constexpr std::size_t kResumesTried = 4;

// The data date of a file that states none, and the progress rule its
// dates follow. Done work reaches the data date at most; work under way is
// left either from the data date on (status on current: each activity's
// work left resumes there or later, driven by its logic) or, as a file
// without a data date often schedules it, right after the work done (status
// on master: the data date is where the furthest work done ends). Of these
// readings, the one whose schedule run moves fewest of the file's dates is
// taken, so that the next run keeps them, and the user is told which (on a
// tie, the earlier date of the same rule, and status on master, a new
// project's rule). Without progress the project start stands for it, as in
// a new project: nothing in the file depends on it.
void settleUnstatedDataDate(LayoutData& layout, Storepoint& storepoint,
                            const ActivityManager& schedule, ImportProblems& problems)
{
    const ProgressMoments moments = progressMomentsOf(schedule);
    if (moments.done.is_special()) {
        storepoint.dataDate = storepoint.projectStart().is_special() ? ptime(qrv::today())
                                                                    : storepoint.projectStart();
        storepoint.proposedDataDate = storepoint.dataDate;
        return;
    }
    Readings readings(schedule, layout.retainedLogic());
    const ptime furthest = workTimeFrom(
        schedule,
        moments.resumes.empty() ? moments.done : latest(moments.done, *moments.resumes.rbegin()));
    readings.tryReading(furthest, false);
    std::size_t tried = 0;
    for (const ptime& resume : moments.resumes) {
        if (rawTimeLess(resume, moments.done))
            continue;
        if (tried++ == kResumesTried)
            break;
        readings.tryReading(workTimeFrom(schedule, resume), true);
    }
    if (tried == 0)
        readings.tryReading(workTimeFrom(schedule, moments.done), true);
    // A run that cannot end (a loop) reads nothing: the furthest work done
    // stands for the data date, under the rule the layout has.
    const Reading reading = readings.best().value_or(Reading{furthest, layout.statusOnCurrent()});
    storepoint.dataDate = reading.dataDate;
    storepoint.proposedDataDate = storepoint.dataDate;
    takeRule(layout, reading.onCurrent);

    const wxString date = layout.getDateFormat().formatDate(storepoint.dataDate);
    const wxString notice =
        reading.onCurrent
            ? wxString::Format("The file states no data date. %s, where its work under way "
                               "resumes, is taken as the data date, and the work left is "
                               "scheduled from there on (status on current), as the file's "
                               "dates are.",
                               date)
            : wxString::Format("The file states no data date. %s, the first work day after the "
                               "work it reports done, is taken as the data date, and work under "
                               "way is scheduled from its own start (status on master), as the "
                               "file's dates are.",
                               date);
    problems.setNotice(problems.notice().empty() ? notice : problems.notice() + "\n\n" + notice);
}

}  // namespace

void settleImportedSchedule(ProjectData& project, const std::vector<UnstatedFloats>& unstated,
                            ImportProblems& problems, bool statesNoRule)
{
    LayoutData* layout = project.activeLayout();
    Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    ActivityManager* schedule = storepoint ? storepoint->activityManager() : nullptr;
    if (!schedule)
        return;
    if (storepoint->dataDate.is_special()) {
        settleUnstatedDataDate(*layout, *storepoint, *schedule, problems);
    } else if (statesNoRule && !progressMomentsOf(*schedule).done.is_special()) {
        // Work under way left from the data date on, or kept right after
        // the work done, as a tool that does not move it past its status
        // date leaves a task behind it: the rule that keeps more of the
        // file's dates, status on current where both keep as many.
        Readings readings(*schedule, layout->retainedLogic());
        readings.tryReading(storepoint->dataDate, true);
        readings.tryReading(storepoint->dataDate, false);
        if (readings.best())
            takeRule(*layout, readings.best()->onCurrent);
    }
    if (unstated.empty())
        return;

    // A copy is run, so that the dates the file gives stay until the user
    // schedules; the layout's progress rule, as a run of the view takes it.
    ActivityManager run(*schedule);
    run.setStatusOnMaster(layout->statusOnMaster());
    run.setRetainedLogic(layout->retainedLogic());
    bool ran = false;
    {
        // A loop is the user's to hear of when the project is scheduled,
        // not in the middle of the import.
        qrv::RecordingNotifier quiet;
        const qrv::ScopedNotifier hush(quiet);
        try {
            ran = run.schedule(storepoint->dataDate);
        } catch (const std::exception& e) {
            LOG(WARNING) << "The imported schedule could not be run for its floats: " << e.what();
        }
    }
    if (!ran) {
        problems.add(wxString::Format(
            "The file does not state the floats of %zu activities, and the schedule cannot give "
            "them (its logic holds a loop, or a calendar cannot count its dates): they show a "
            "day each until the project is scheduled",
            unstated.size()));
        return;
    }
    for (const UnstatedFloats& floats : unstated) {
        Activity* activity = schedule->findActivity(floats.id);
        const Activity* computed = run.findActivity(floats.id);
        if (!activity || !computed)
            continue;
        if (floats.total)
            activity->setTotalFloat(computed->totalFloat());
        if (floats.free)
            activity->setFreeFloat(computed->freeFloat());
    }
}

}  // namespace qrvimp

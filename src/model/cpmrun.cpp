// The outline of a CPM run: prepare, forward pass, extremes and the check
// that every activity was reached, hammocks, then the backward pass and
// the finish when nothing was left unreached.
#include <memory>
#include <string>
#include <utility>

#include <glog/logging.h>

#include "base/notifier.h"
#include "base/text.h"
#include "calendar/calendar.h"
#include "model/cpmrun.h"
#include "model/timeorder.h"

namespace {

const char* const kLoopMessage =
    "A loop has been detected in your schedule at the activity\n"
    "you intended to be the project's starting activity. Due to\n"
    "the nature of this loop, the relationship causing the loop\n"
    "can't be determined. Realtime scheduling has been turned\n"
    "off if it was on. You can turn it back on in the Schedule menu.";

// Runs its action however the scope ends: calendar errors propagate out of
// a run, and the manager must not keep pointing at the finished run.
template <typename Action>
class OnExit {
public:
    explicit OnExit(Action action) : action_(std::move(action)) {}
    ~OnExit() { action_(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    Action action_;
};

}  // namespace

bool ActivityManager::schedule(const boost::posix_time::ptime& dataDate)
{
    scheduledCount_ = 0;
    bool allReached = false;
    {
        if (!runStorage_)
            runStorage_ = std::make_unique<CpmRun>();
        run_ = runStorage_.get();
        run_->clear();
        const OnExit clear([this] { run_ = nullptr; });

        // The activities finished before an error still get their index
        // entries.
        const OnExit placeMoved([this] { placeMovedInHeaps(); });

        std::deque<Activity*> hammocks;
        prepareSchedule(hammocks);
        forwardPass(dataDate);
        allReached = recordExtremesAndCheckReached();
        while (!hammocks.empty()) {
            scheduleHammock(*hammocks.front(), dataDate);
            hammocks.pop_front();
        }
        if (allReached) {
            backwardPass();
            if (!run_->finished)
                finishSchedule();
        }
    }
    if (!allReached)
        qrv::showMessage(kLoopMessage, "Loop Detected", wxOK | wxCENTRE);
    return allReached;
}

// Besides resetting the run state, lays the network out for the passes in
// the same walk over the activities. A network laid out by an earlier run
// is kept while no activity, relationship, kind or calendar assignment of
// any schedule has changed since.
void ActivityManager::prepareSchedule(std::deque<Activity*>& hammocks)
{
    earliestEarlyStart_ = latestEarlyFinish_ = earliestLateStart_ = latestLateFinish_ =
        boost::posix_time::ptime();
    CpmRun& run = *run_;
    const uint64_t generation = logicGeneration();
    const bool keep = run.networkLaidOut && run.networkGeneration == generation &&
                      run.network.size() == activities_.size();
    if (!keep) {
        run.networkLaidOut = false;
        run.network.clear();
        run.runCalendars.clear();
        run.calendarIndex.clear();
        run.placeFlags.clear();
        run.hammocks.clear();
        run.withoutCalendar = 0;
        run.calendarIndex.reserve(activities_.size());
        run.placeFlags.reserve(activities_.size());
        run.network.reserve(activities_.size());
        auto ahead = activities_.begin();
        for (std::size_t k = 0; k < kPrefetchAhead && ahead != activities_.end(); ++k)
            ++ahead;
        uint32_t lastCalendar = 0;
        for (Activity* a : activities_) {
            if (ahead != activities_.end()) {
                // Laying the network out reads the relationship lists and
                // notes the activity's place.
                Activity* later = *ahead++;
                Activity::prefetchLinks(later);
                __builtin_prefetch(&later->places());
            }
            // The kind as kept beside the relationship lists: the walk
            // reads only those and the activity's place.
            const bool hammock = a->linkKind() == Activity::Hammock;
            const uint32_t place = run.network.add(a);
            if (hammock)
                run.hammocks.push_back(place);
            run.placeFlags.push_back(uint8_t((hammock ? kHammockPlace : 0) |
                                             (a->predecessors().empty() ? kSeedPlace : 0)));
            const schedule::Calendar* assigned = calendarPointerOf(a);
            run.withoutCalendar += assigned ? 0 : 1;
            const schedule::Calendar* calendar = assigned ? assigned : &runCalendar(*a);
            // Activities mostly share a few calendars.
            if (run.runCalendars.empty() || run.runCalendars[lastCalendar].calendar != calendar) {
                lastCalendar = 0;
                while (lastCalendar < run.runCalendars.size() &&
                       run.runCalendars[lastCalendar].calendar != calendar)
                    ++lastCalendar;
                if (lastCalendar == run.runCalendars.size()) {
                    run.runCalendars.emplace_back();
                    run.runCalendars.back().calendar = calendar;
                }
            }
            run.calendarIndex.push_back(lastCalendar);
        }
        run.network.close();
        run.networkGeneration = generation;
        run.networkLaidOut = true;
    }
    // The topological passes clear each activity's run flags when they come
    // to it; the depth-first ones find them cleared.
    if (relaxationOrder_ == RelaxationOrder::DepthFirst)
        for (uint32_t i = 0; i < run.network.size(); ++i) {
            Activity& a = run.network.activity(i);
            a.setForwardHit(false);
            a.setBackwardVisited(false);
            a.setOnLongestPath(false);
        }
    // Only a topological forward pass readies the integer way, and only for
    // its own run.
    run.integer = false;
    for (RunCalendar& c : run.runCalendars)
        c.days = false;
    for (const uint32_t h : run.hammocks)
        hammocks.push_back(&run.network.activity(h));
    if (run.withoutCalendar > 0)
        LOG(WARNING) << run.withoutCalendar
                     << " activities have no calendar and are scheduled in continuous time";
}

// An unset date takes no part in an extreme: otherwise the project finish
// would depend on where an activity without dates sits in the listing.
// Hammocks are left out of the early extremes: their early dates are those
// of the previous run until they are rescheduled from the others, and a
// project finish taken from them would be stale.
void ActivityManager::addToExtremes(const Activity& a)
{
    using boost::posix_time::ptime;
    const auto earliest = [](ptime& extreme, const ptime& t) {
        if (!t.is_not_a_date_time() && (extreme.is_not_a_date_time() || rawTimeLess(t, extreme)))
            extreme = t;
    };
    const auto latest = [](ptime& extreme, const ptime& t) {
        if (!t.is_not_a_date_time() && (extreme.is_not_a_date_time() || rawTimeLess(extreme, t)))
            extreme = t;
    };
    if (a.getType() != Activity::Hammock) {
        earliest(earliestEarlyStart_, a.earlyStart());
        latest(latestEarlyFinish_, a.earlyFinish());
    }
    earliest(earliestLateStart_, a.lateStart());
    latest(latestLateFinish_, a.lateFinish());
}

bool ActivityManager::recordExtremesAndCheckReached()
{
    if (!run_->extremesRecorded) {
        run_->unreached = 0;
        for (const Activity* a : activities_) {
            addToExtremes(*a);
            if (!a->isForwardHit() && a->getType() != Activity::Hammock)
                ++run_->unreached;
        }
    }
    if (run_->unreached == 0)
        return true;
    // Logged in listing order.
    for (const Activity* a : activities_) {
        if (a->isForwardHit() || a->getType() == Activity::Hammock)
            continue;
        wxString hit;
        for (const Relationship& r : a->predecessors())
            if (r.getPredecessor() && r.getPredecessor()->isForwardHit())
                hit << r.getPredecessor()->getId() << " ";
        const wxString suffix = hit.empty() ? wxString() : "; hit predecessors: " + hit;
        LOG(ERROR) << qrv::toUtf8(
            wxString::Format("Unhit Activity: %s (%d predecessors; %d successors%s)", a->getId(),
                             int(a->predecessors().size()), int(a->successors().size()), suffix));
    }
    return false;
}

const schedule::Calendar& ActivityManager::runCalendar(const Activity& activity) const
{
    if (const CalendarPtr calendar = calendarOf(&activity))
        return *calendar;
    if (!continuousCalendar_)
        continuousCalendar_ = std::make_shared<schedule::Calendar>("");
    return *continuousCalendar_;
}

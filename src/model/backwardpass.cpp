// The backward pass: late dates, free and total float and the longest-path
// flags, relaxed from the activities that end the logic back along the
// predecessor relationships. Floats are compared by their counts only.
//
// An activity passes itself on to its predecessors when one of its floats
// decreased, and also when its longest-path flag was newly set: otherwise
// whether a driving chain to the project finish gets flagged would depend
// on which successor happened to be visited first.
#include <algorithm>
#include <climits>
#include <deque>

#include "calendar/calendar.h"
#include "model/cpmrun.h"
#include "model/timeorder.h"

namespace {

using boost::posix_time::ptime;
using schedule::BaseSpan;
using schedule::Calendar;

bool sameTime(const ptime& a, const ptime& b)
{
    return rawTimeTicks(a) == rawTimeTicks(b);
}

BaseSpan work(const Calendar& calendar, const ptime& from, const ptime& to, schedule::BaseUnit u)
{
    return calendar.workBetween(from, to, u);
}

int32_t clampedSum(long long a, long long b)
{
    const long long sum = a + b;
    return int32_t(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

bool hasOnlyHammockSuccessors(const Activity& a)
{
    for (const Relationship& r : a.successors())
        if (!r.getSuccessor() || r.getSuccessor()->getType() != Activity::Hammock)
            return false;
    return true;
}

struct LinkedEnds {
    bool known = false;
    bool toFinish = false;  // the successor's end is its finish
    ptime from;             // the predecessor's end
    ptime to;               // the successor's end
};

LinkedEnds linkedEnds(const ptime& aStart, const ptime& aFinish, const ptime& sStart,
                      const ptime& sFinish, Relationship::Type type)
{
    LinkedEnds ends;
    ends.known = type >= Relationship::StartToStart && type <= Relationship::FinishToFinish;
    if (!ends.known)
        return ends;
    const bool fromStart =
        type == Relationship::StartToStart || type == Relationship::StartToFinish;
    const bool toStart = type == Relationship::StartToStart || type == Relationship::FinishToStart;
    ends.toFinish = !toStart;
    ends.from = fromStart ? aStart : aFinish;
    ends.to = toStart ? sStart : sFinish;
    return ends;
}

// Whether the link holds the successor's end where it is: that end lies
// the lag's work after the predecessor's end. A start is where work
// resumes, so it is reached by adding work. A finish is where work stops,
// and the end of Friday (Saturday 00:00) is the same point of work as the
// Monday after it: finish ends are compared by the work between them.
bool drives(const Calendar& calendar, const LinkedEnds& ends, const BaseSpan& lag)
{
    if (!ends.known)
        return false;
    if (!ends.toFinish)
        return sameTime(calendar.addWork(ends.from, lag), ends.to);
    if (ends.from.is_special() || ends.to.is_special())
        return false;
    return work(calendar, calendar.finishAfter(ends.from, lag), ends.to, lag.unit).count == 0;
}

// A hammock at the end of the logic seeds those of its predecessors that
// lead nowhere else.
bool isSeededByHammock(const CpmNetwork& net, const std::vector<uint8_t>& flags, uint32_t v)
{
    const uint32_t first = net.firstSuccessorEdge(v), last = net.lastSuccessorEdge(v);
    if (first == last)
        return false;
    bool endsTheLogic = false;
    for (uint32_t e = first; e < last; ++e) {
        const uint32_t s = net.successorEdge(e).successor;
        if (!(flags[s] & kHammockPlace))
            return false;
        endsTheLogic = endsTheLogic || net.firstSuccessorEdge(s) == net.lastSuccessorEdge(s);
    }
    return endsTheLogic;
}

bool capsTotalFloat(Constraint::Type type)
{
    return type == Constraint::FinishNoLater || type == Constraint::MustFinishOn ||
           type == Constraint::StartNoLater || type == Constraint::MustStartOn;
}

// What a finish or start constraint caps the total float by, whether or
// not the activity ends the logic: the work from the activity's finish
// (heldAtDayEnd) or start to `limit`. A must constraint on an activity
// not yet started caps at the very moment it holds the activity to, where
// the forward pass put it, so that an activity it holds has no float to
// lose, a date on a day without work too (the finish then stands at the
// end of the next work day's work, where the end of the date's own day
// would find it a day late). A no-later constraint, and a must constraint
// on an activity its progress places, names a deadline: its day itself, a
// start by the day's beginning, a finish by its end, one unit of the
// schedule on, so that a finish the day's work allows loses nothing; a
// deadline on a day without work is met by the last work before it. False
// for a constraint without a date or of a type that caps nothing.
bool constraintCap(const Activity& a, const Calendar& calendar, schedule::BaseUnit unit,
                   ptime& limit, bool& fromFinish)
{
    const Constraint& c = a.getConstraint();
    if (c.datetime.is_not_a_date_time() || !capsTotalFloat(c.type))
        return false;
    fromFinish = heldAtDayEnd(a, c.type);
    limit = ptime();
    // Work under way or done stands where its progress put it, not where
    // the constraint would hold it: a task finishing on the Friday before
    // the Saturday it must finish on has no Monday after to lose.
    if ((c.type == Constraint::MustStartOn || c.type == Constraint::MustFinishOn) &&
        a.isNotStarted())
        limit = constrainedMoment(a, calendar, c.type, c.datetime, unit);
    // Where the calendar cannot tell the moment (no work within its reach),
    // the day itself still caps: an unset limit would count no work at all.
    if (limit.is_not_a_date_time())
        limit = fromFinish ? c.datetime + BaseSpan{1, unit} : c.datetime;
    return true;
}

void capByConstraint(const Activity& a, const Calendar& calendar, schedule::BaseUnit unit,
                     BaseSpan& total)
{
    ptime limit;
    bool fromFinish = false;
    if (!constraintCap(a, calendar, unit, limit, fromFinish))
        return;
    const BaseSpan cap =
        work(calendar, fromFinish ? a.earlyFinish() : a.earlyStart(), limit, a.getBaseUnit());
    if (cap.count < total.count)
        total = cap;
}

// A milestone's ends move together: a start milestone stands where work
// resumes after its float, a finish milestone (like a task's finish) where
// that much more work ends. A start milestone of Wednesday with three days
// of float stands on the Monday after, not at the end of Friday.
ptime lateFinishOf(const Activity& a, const ptime& lateStart, const ptime& lateFinish)
{
    return standsAtDayStart(a) ? lateStart : lateFinish;
}

void setLateDates(Activity& a, const Calendar& calendar, const BaseSpan& total)
{
    a.setTotalFloat(total);
    const ptime lateStart = calendar.addWork(a.earlyStart(), total);
    a.setLatePeriod(lateStart,
                    lateFinishOf(a, lateStart, calendar.finishAfter(a.earlyFinish(), total)));
}

}  // namespace

// Each activity passes nothing on until the pass says otherwise; the
// topological pass says so for each activity when it comes to it.
void ActivityManager::backwardPass()
{
    const CpmNetwork& net = run_->network;
    const bool all = relaxationOrder_ == RelaxationOrder::DepthFirst;
    if (all || net.hasLoops())
        for (uint32_t i = 0; i < net.size(); ++i)
            if (all || net.inLoop(i)) {
                CpmRun::Done& d = run_->done[i];
                d.passedOn = 0;
                d.longestPath = 0;
                d.totalFloat = 0;
            }
    if (all)
        backwardPassDepthFirst();
    else
        backwardPassTopological();
}

void ActivityManager::backwardPassDepthFirst()
{
    const CpmNetwork& net = run_->network;
    struct Item {
        uint32_t activity;
        uint32_t edge;  // into the successor edges of the activity; kNone for a seed
        BaseSpan successorTotalFloat;
        bool longestPath;
    };
    std::deque<Item> stack;
    const ptime finish = latestEarlyFinish_;
    const BaseSpan zero{0, baseUnit_};
    const uint32_t n = uint32_t(net.size());
    // The relationships of each activity's predecessor list, as edges.
    std::vector<std::vector<uint32_t>> predecessorEdges(n);
    for (uint32_t i = 0; i < n; ++i)
        for (const Relationship& r : net.activity(i).predecessors()) {
            const uint32_t p = net.indexOf(r.getPredecessor());
            if (p == CpmNetwork::kNone)
                continue;
            for (uint32_t e = net.firstSuccessorEdge(p); e < net.lastSuccessorEdge(p); ++e)
                if (net.successorEdge(e).successor == i &&
                    net.successorEdge(e).type == r.getType() &&
                    net.successorEdge(e).lag() == r.getLag()) {
                    predecessorEdges[i].push_back(e);
                    break;
                }
        }

    for (uint32_t i = 0; i < n; ++i) {
        const Activity& e = net.activity(i);
        if (!e.successors().empty())
            continue;
        if (e.getType() != Activity::Hammock) {
            stack.push_back({i, CpmNetwork::kNone, zero, sameTime(e.earlyFinish(), finish)});
            continue;
        }
        for (const uint32_t k : predecessorEdges[i]) {
            const uint32_t h = net.successorEdge(k).predecessor;
            if (hasOnlyHammockSuccessors(net.activity(h)))
                stack.push_back(
                    {h, CpmNetwork::kNone, zero, sameTime(net.activity(h).earlyFinish(), finish)});
        }
    }

    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        Activity& a = net.activity(item.activity);
        const Activity* successor = nullptr;
        Relationship::Type type = Relationship::Unset;
        BaseSpan lag;
        if (item.edge != CpmNetwork::kNone) {
            const CpmNetwork::Edge& e = net.successorEdge(item.edge);
            successor = &net.activity(e.successor);
            type = Relationship::Type(e.type);
            lag = e.lag();
        }
        bool changed = false;
        bool longestPath = item.longestPath;
        const BaseSpan total =
            backwardStep(a, run_->calendarAt(item.activity), successor, type, lag,
                         item.successorTotalFloat, changed, longestPath);
        if (!changed)
            continue;
        for (const uint32_t k : predecessorEdges[item.activity])
            stack.push_back({net.successorEdge(k).predecessor, k, total, longestPath});
    }
}

// Each activity once, after all its successors have their final floats
// and flags, through every relationship to a successor that passed itself
// on. The result is the depth-first one: the free float is the least
// relationship float, the total float the least of the capped candidates,
// the flag an "or" over the successors. The late dates follow the final
// total float, so they are set once; and as a later finish never comes
// from a smaller count, the project finish cap is asked of the smallest
// and largest candidates only.
void ActivityManager::backwardPassTopological()
{
    CpmRun& run = *run_;
    const CpmNetwork& net = run.network;
    const ptime projectFinish = latestEarlyFinish_;
    const BaseSpan zero{0, baseUnit_};
    // The depth-first forward pass leaves no copies of the early dates.
    if (!run.earlyCopied) {
        for (uint32_t i = 0; i < net.size(); ++i) {
            const Activity& a = net.activity(i);
            run.done[i].earlyStart = a.earlyStart();
            run.done[i].earlyFinish = a.earlyFinish();
            run.done[i].started = a.isStarted() ? 1 : 0;
        }
        run.earlyCopied = true;
    }
    const auto& order = net.topologicalOrder();
    // Finishing an activity reads nothing of another, so it is done while
    // the activity is at hand, when the order holds every activity (hammocks
    // related in a loop are left out of it).
    run.finished = order.size() == net.size();
    for (std::size_t k = order.size(); k-- > 0;) {
        if (k >= kPrefetchAhead)
            prefetchActivity(net.activity(order[k - kPrefetchAhead]));
        const uint32_t v = order[k];
        run.done[v].passedOn = 0;
        if (run.finished)
            finishActivity(v);
        if (run.isHammock(v))
            continue;
        Activity& a = net.activity(v);
        const bool seed = net.firstSuccessorEdge(v) == net.lastSuccessorEdge(v) ||
                          isSeededByHammock(net, run.placeFlags, v);
        if (run.integer) {
            const IntegerOutcome outcome = backwardInIntegers(v, a, seed);
            if (outcome == IntegerOutcome::NotReached)
                continue;
            if (outcome == IntegerOutcome::Done) {
                run.done[v].passedOn = 1;
                run.done[v].longestPath = a.isOnLongestPath() ? 1 : 0;
                run.done[v].totalFloat = a.totalFloat().count;
                continue;
            }
        }
        const Calendar& calendar = run.calendarAt(v);
        if (seed) {
            bool changed = false;
            bool longestPath = sameTime(a.earlyFinish(), projectFinish);
            backwardStep(a, calendar, nullptr, Relationship::Unset, {}, zero, changed,
                         longestPath);
        } else if (!relaxFromSuccessors(v, a, calendar)) {
            continue;
        }
        run.done[v].passedOn = 1;
        run.done[v].longestPath = a.isOnLongestPath() ? 1 : 0;
        run.done[v].totalFloat = a.totalFloat().count;
    }
}

ActivityManager::IntegerOutcome ActivityManager::backwardInIntegers(uint32_t v, Activity& a,
                                                                  bool seed)
{
    RunCalendar& calendar = run_->runCalendars[run_->calendarIndex[v]];
    if (!calendar.days || a.getBaseUnit() != schedule::Day ||
        !RunCalendar::isTime(schedule::timeCount(latestEarlyFinish_)))
        return IntegerOutcome::General;
    for (int grown = 0;; ++grown) {
        calendar.beyond = false;
        const IntegerOutcome outcome = backwardStepInIntegers(v, a, calendar, seed);
        if (outcome != IntegerOutcome::General || !calendar.beyond || grown == 8 ||
            !growRunCalendar(calendar))
            return outcome;
    }
}

// The general way's steps for one activity, in integers: the seed step
// when `seed`, else the relaxation over the successors that passed
// themselves on. General, with nothing changed, where the general way must
// decide.
ActivityManager::IntegerOutcome ActivityManager::backwardStepInIntegers(
    uint32_t v, Activity& a, const RunCalendar& calendar, bool seed)
{
    using Outcome = IntegerOutcome;
    const CpmRun& run = *run_;
    const CpmNetwork& net = run.network;
    const int64_t projectFinish = schedule::timeCount(latestEarlyFinish_);
    const int64_t earlyStart = schedule::timeCount(a.earlyStart());
    const int64_t earlyFinish = schedule::timeCount(a.earlyFinish());
    bool longestPath = earlyFinish == projectFinish;

    // The constraint caps the total float as capByConstraint does.
    ptime limitTime;
    bool capsFinish = false;
    const bool caps = constraintCap(a, *calendar.calendar, baseUnit_, limitTime, capsFinish);
    const int64_t limit = schedule::timeCount(limitTime);
    if (caps && !RunCalendar::isTime(limit))
        return Outcome::General;
    const auto cap = [&](int64_t& total) {
        if (!caps)
            return true;
        int64_t c;
        if (!calendar.work(capsFinish ? earlyFinish : earlyStart, limit, c))
            return false;
        if (c < total)
            total = c;
        return true;
    };

    int64_t freeFloat = 0, total = 0, lateStart = 0, lateFinish = 0;
    if (seed) {
        if (!calendar.work(earlyFinish, projectFinish, total))
            return Outcome::General;
        freeFloat = total;
        if (!cap(total) || !calendar.addWork(earlyStart, total, lateStart) ||
            !calendar.finishAfter(earlyFinish, total, lateFinish))
            return Outcome::General;
    } else {
        bool reached = false;
        int64_t smallest = 0, largest = 0;
        for (uint32_t e = net.firstSuccessorEdge(v); e < net.lastSuccessorEdge(v); ++e) {
            const CpmNetwork::Edge& edge = net.successorEdge(e);
            const uint32_t s = edge.successor;
            if (!run.done[s].passedOn)
                continue;
            if (edge.type < Relationship::StartToStart || edge.type > Relationship::FinishToFinish ||
                edge.lagUnit != schedule::Day)
                return Outcome::General;
            // Bit 1 of the type names the predecessor's finish, bit 0 the
            // successor's.
            const int64_t from = edge.type & 2 ? earlyFinish : earlyStart;
            const int64_t to = schedule::timeCount(edge.type & 1 ? run.done[s].earlyFinish
                                                                 : run.done[s].earlyStart);
            const bool times = RunCalendar::isTime(from) && RunCalendar::isTime(to);
            if (!longestPath && run.done[s].longestPath) {
                // Whether the link holds the successor's end where it is.
                bool drives = false;
                int64_t x, w;
                if (!(edge.type & 1)) {
                    if (!calendar.addWork(from, edge.lagCount, x))
                        return Outcome::General;
                    drives = x == to;
                } else if (times) {
                    if (!calendar.finishAfter(from, edge.lagCount, x) || !calendar.work(x, to, w))
                        return Outcome::General;
                    drives = w == 0;
                }
                longestPath = drives;
            }
            int64_t w = 0;
            if (times && !calendar.work(from, to, w))
                return Outcome::General;
            const int32_t relationshipFloat =
                run.done[s].started ? 0 : clampedSum(w, -(long long)edge.lagCount);
            const int32_t candidate = clampedSum(run.done[s].totalFloat, relationshipFloat);
            if (!reached) {
                freeFloat = relationshipFloat;
                smallest = largest = candidate;
            } else {
                freeFloat = std::min<int64_t>(freeFloat, relationshipFloat);
                smallest = std::min<int64_t>(smallest, candidate);
                largest = std::max<int64_t>(largest, candidate);
            }
            reached = true;
        }
        if (!reached)
            return Outcome::NotReached;

        // As relaxFromSuccessors.
        int64_t leastFinish;
        if (!calendar.finishAfter(earlyFinish, smallest, leastFinish))
            return Outcome::General;
        total = smallest;
        int64_t toFinish;
        if (projectFinish < leastFinish) {
            if (!calendar.work(earlyFinish, projectFinish, total))
                return Outcome::General;
        } else if (largest != smallest) {
            if (!calendar.work(earlyFinish, projectFinish, toFinish))
                return Outcome::General;
            if (toFinish < total) {
                int64_t largestFinish;
                if (!calendar.finishAfter(earlyFinish, largest, largestFinish))
                    return Outcome::General;
                if (projectFinish < largestFinish)
                    total = toFinish;
            }
        }
        if (!cap(total) || !calendar.addWork(earlyStart, total, lateStart))
            return Outcome::General;
        if (total == smallest)
            lateFinish = leastFinish;
        else if (!calendar.finishAfter(earlyFinish, total, lateFinish))
            return Outcome::General;
        a.setBackwardVisited(true);
    }
    const schedule::BaseUnit u = a.getBaseUnit();
    a.setFreeFloat({int32_t(freeFloat), u});
    a.setTotalFloat({int32_t(total), u});
    a.setLatePeriod(
        schedule::timeOfCount(lateStart),
        lateFinishOf(a, schedule::timeOfCount(lateStart), schedule::timeOfCount(lateFinish)));
    a.setOnLongestPath(longestPath);
    return Outcome::Done;
}

bool ActivityManager::relaxFromSuccessors(uint32_t v, Activity& a, const Calendar& calendar)
{
    const CpmRun& run = *run_;
    const CpmNetwork& net = run.network;
    const ptime projectFinish = latestEarlyFinish_;
    const schedule::BaseUnit u = a.getBaseUnit();
    bool reached = false;
    bool longestPath = sameTime(a.earlyFinish(), projectFinish);
    int32_t freeFloat = 0, smallest = 0, largest = 0;
    for (uint32_t e = net.firstSuccessorEdge(v); e < net.lastSuccessorEdge(v); ++e) {
        const CpmNetwork::Edge& edge = net.successorEdge(e);
        const uint32_t s = edge.successor;
        if (!run.done[s].passedOn)
            continue;
        const LinkedEnds ends = linkedEnds(a.earlyStart(), a.earlyFinish(), run.done[s].earlyStart,
                                           run.done[s].earlyFinish, Relationship::Type(edge.type));
        const BaseSpan lag = edge.lag();
        if (!longestPath && run.done[s].longestPath && drives(calendar, ends, lag))
            longestPath = true;
        const int32_t relationshipFloat =
            run.done[s].started
                ? 0
                : clampedSum(work(calendar, ends.from, ends.to, u).count, -(long long)lag.count);
        const int32_t candidate = clampedSum(run.done[s].totalFloat, relationshipFloat);
        if (!reached) {
            freeFloat = relationshipFloat;
            smallest = largest = candidate;
        } else {
            freeFloat = std::min(freeFloat, relationshipFloat);
            smallest = std::min(smallest, candidate);
            largest = std::max(largest, candidate);
        }
        reached = true;
    }
    if (!reached)
        return false;

    // The smallest candidate's finish doubles as the late finish when the
    // total float stays that candidate; the count of work to the project
    // finish says whether a larger candidate's cap could matter at all.
    const BaseSpan least{smallest, u};
    const ptime leastFinish = calendar.finishAfter(a.earlyFinish(), least);
    BaseSpan total = least;
    if (rawTimeLess(projectFinish, leastFinish)) {
        total = work(calendar, a.earlyFinish(), projectFinish, u);
    } else if (largest != smallest) {
        const BaseSpan toFinish = work(calendar, a.earlyFinish(), projectFinish, u);
        if (toFinish.count < total.count &&
            rawTimeLess(projectFinish, calendar.finishAfter(a.earlyFinish(), {largest, u})))
            total = toFinish;
    }
    capByConstraint(a, calendar, baseUnit_, total);

    a.setFreeFloat({freeFloat, u});
    a.setTotalFloat(total);
    const ptime lateStart = calendar.addWork(a.earlyStart(), total);
    a.setLatePeriod(
        lateStart,
        lateFinishOf(a, lateStart,
                     total == least ? leastFinish : calendar.finishAfter(a.earlyFinish(), total)));
    a.setOnLongestPath(longestPath);
    a.setBackwardVisited(true);
    return true;
}

BaseSpan ActivityManager::backwardStep(Activity& activity, const Calendar& calendar,
                                       const Activity* successor, Relationship::Type type,
                                       const BaseSpan& lag,
                                       const BaseSpan& successorTotalFloat, bool& changed,
                                       bool& longestPath)
{
    changed = false;
    // Hammocks keep their floats and late dates and pass nothing on.
    if (activity.getType() == Activity::Hammock)
        return activity.totalFloat();

    const ptime projectFinish = latestEarlyFinish_;
    const schedule::BaseUnit u = activity.getBaseUnit();

    if (!successor) {
        BaseSpan total = work(calendar, activity.earlyFinish(), projectFinish, u);
        activity.setFreeFloat(total);
        capByConstraint(activity, calendar, baseUnit_, total);
        setLateDates(activity, calendar, total);
        activity.setOnLongestPath(longestPath);
        changed = true;
        return total;
    }

    const LinkedEnds ends =
        linkedEnds(activity.earlyStart(), activity.earlyFinish(), successor->earlyStart(),
                   successor->earlyFinish(), type);
    const ptime& from = ends.from;
    const ptime& to = ends.to;

    if (sameTime(activity.earlyFinish(), projectFinish))
        longestPath = true;
    else if (longestPath && !drives(calendar, ends, lag))
        longestPath = false;
    if (longestPath && !activity.isOnLongestPath()) {
        activity.setOnLongestPath(true);
        changed = true;
    }

    const BaseSpan relationshipFloat =
        successor->isStarted()
            ? BaseSpan{0, u}
            : BaseSpan{clampedSum(work(calendar, from, to, u).count, -(long long)lag.count), u};
    const bool visited = activity.isBackwardVisited();
    if (!visited || relationshipFloat.count < activity.freeFloat().count) {
        activity.setFreeFloat(relationshipFloat);
        changed = true;
    }

    BaseSpan total{clampedSum(successorTotalFloat.count, relationshipFloat.count),
                   relationshipFloat.unit};
    if (rawTimeLess(projectFinish, calendar.finishAfter(activity.earlyFinish(), total)))
        total = work(calendar, activity.earlyFinish(), projectFinish, u);
    capByConstraint(activity, calendar, baseUnit_, total);
    if (!visited || total.count < activity.totalFloat().count) {
        setLateDates(activity, calendar, total);
        changed = true;
    }
    activity.setBackwardVisited(true);
    return activity.totalFloat();
}

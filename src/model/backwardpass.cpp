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

bool sameTime(const ptime& a, const ptime& b) { return rawTimeTicks(a) == rawTimeTicks(b); }

BaseSpan work(const Calendar& calendar, const ptime& from, const ptime& to, schedule::BaseUnit u)
{
    return calendar.workDuration(schedule::TimeRange(from, to, u));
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

// A hammock at the end of the logic seeds those of its predecessors that
// lead nowhere else.
bool isSeededByHammock(const Activity& a)
{
    if (a.successors().empty() || !hasOnlyHammockSuccessors(a))
        return false;
    for (const Relationship& r : a.successors())
        if (r.getSuccessor()->successors().empty())
            return true;
    return false;
}

// The caps of finish and start constraints; a constraint without a date
// caps nothing.
void capByConstraint(const Activity& a, const Calendar& calendar, const ptime& finishLimit,
                     BaseSpan& total)
{
    const Constraint& c = a.getConstraint();
    if (c.datetime.is_not_a_date_time())
        return;
    BaseSpan cap;
    if (c.type == Constraint::FinishNoLater || c.type == Constraint::MustFinishOn)
        cap = work(calendar, a.earlyFinish(), finishLimit, a.getBaseUnit());
    else if (c.type == Constraint::StartNoLater || c.type == Constraint::MustStartOn)
        cap = work(calendar, a.earlyStart(), c.datetime, a.getBaseUnit());
    else
        return;
    if (cap.count < total.count)
        total = cap;
}

void setLateDates(Activity& a, const Calendar& calendar, const BaseSpan& total)
{
    a.setTotalFloat(total);
    a.setLateStart(calendar.addWork(a.earlyStart(), total));
    a.setLateFinish(calendar.finishAfter(a.earlyFinish(), total));
}

}  // namespace

void ActivityManager::backwardPass()
{
    run_->passedOn.assign(run_->network.size(), 0);
    if (relaxationOrder_ == RelaxationOrder::DepthFirst)
        backwardPassDepthFirst();
    else
        backwardPassTopological();
}

void ActivityManager::backwardPassDepthFirst()
{
    const CpmNetwork& net = run_->network;
    struct Item {
        uint32_t activity;
        uint32_t edge;  // into the predecessor edges of the successor; kNone for a seed
        BaseSpan successorTotalFloat;
        bool longestPath;
    };
    std::deque<Item> stack;
    const ptime finish = latestEarlyFinish_;
    const BaseSpan zero{0, baseUnit_};
    const uint32_t n = uint32_t(net.size());
    for (uint32_t i = 0; i < n; ++i) {
        const Activity& e = net.activity(i);
        if (!e.successors().empty())
            continue;
        if (e.getType() != Activity::Hammock) {
            stack.push_back({i, CpmNetwork::kNone, zero, sameTime(e.earlyFinish(), finish)});
            continue;
        }
        for (uint32_t k = net.firstPredecessorEdge(i); k < net.lastPredecessorEdge(i); ++k) {
            const uint32_t h = net.predecessorEdge(k).predecessor;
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
        const Relationship* relationship = nullptr;
        if (item.edge != CpmNetwork::kNone) {
            const CpmNetwork::Edge& e = net.predecessorEdge(item.edge);
            successor = &net.activity(e.successor);
            relationship = e.relationship;
        }
        bool changed = false;
        bool longestPath = item.longestPath;
        const BaseSpan total = backwardStep(a, *run_->calendars[item.activity], successor,
                                            relationship, item.successorTotalFloat, changed,
                                            longestPath);
        if (!changed)
            continue;
        for (uint32_t k = net.firstPredecessorEdge(item.activity);
             k < net.lastPredecessorEdge(item.activity); ++k)
            stack.push_back({net.predecessorEdge(k).predecessor, k, total, longestPath});
    }
}

// Each activity once, after all its successors have their final floats
// and flags. The result equals the depth-first one: floats are minima over
// the successors, and the flag passed on is the successor's own.
void ActivityManager::backwardPassTopological()
{
    const CpmNetwork& net = run_->network;
    const ptime finish = latestEarlyFinish_;
    const BaseSpan zero{0, baseUnit_};
    const auto& order = net.topologicalOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const uint32_t v = *it;
        Activity& a = net.activity(v);
        if (a.getType() == Activity::Hammock)
            continue;
        const Calendar& calendar = *run_->calendars[v];
        bool passOn = false;
        if (a.successors().empty() || isSeededByHammock(a)) {
            bool longestPath = sameTime(a.earlyFinish(), finish);
            backwardStep(a, calendar, nullptr, nullptr, zero, passOn, longestPath);
        } else {
            for (uint32_t e = net.firstSuccessorEdge(v); e < net.lastSuccessorEdge(v); ++e) {
                const CpmNetwork::Edge& edge = net.successorEdge(e);
                if (!run_->passedOn[edge.successor])
                    continue;
                const Activity& s = net.activity(edge.successor);
                bool changed = false;
                bool longestPath = s.isOnLongestPath();
                backwardStep(a, calendar, &s, edge.relationship, s.totalFloat(), changed,
                             longestPath);
                passOn = passOn || changed;
            }
        }
        run_->passedOn[v] = passOn ? 1 : 0;
    }
}

BaseSpan ActivityManager::backwardStep(Activity& activity, const Calendar& calendar,
                                       const Activity* successor, const Relationship* relationship,
                                       const BaseSpan& successorTotalFloat, bool& changed,
                                       bool& longestPath)
{
    changed = false;
    // Hammocks keep their floats and late dates and pass nothing on.
    if (activity.getType() == Activity::Hammock)
        return activity.totalFloat();

    const ptime projectFinish = latestEarlyFinish_;
    const schedule::BaseUnit u = activity.getBaseUnit();
    const ptime& constraintDate = activity.getConstraint().datetime;

    if (!successor || !relationship) {
        BaseSpan total = work(calendar, activity.earlyFinish(), projectFinish, u);
        activity.setFreeFloat(total);
        // A finish constraint at the end of the logic counts its whole day.
        capByConstraint(activity, calendar,
                        constraintDate.is_not_a_date_time()
                            ? constraintDate
                            : constraintDate + schedule::BaseSpan{1, baseUnit_},
                        total);
        setLateDates(activity, calendar, total);
        activity.setOnLongestPath(longestPath);
        changed = true;
        return total;
    }

    // The linked ends of the two activities.
    const Relationship::Type type = relationship->getType();
    const bool known = type >= Relationship::StartToStart && type <= Relationship::FinishToFinish;
    ptime from, to;
    if (known) {
        const bool fromStart =
            type == Relationship::StartToStart || type == Relationship::StartToFinish;
        const bool toStart =
            type == Relationship::StartToStart || type == Relationship::FinishToStart;
        from = fromStart ? activity.earlyStart() : activity.earlyFinish();
        to = toStart ? successor->earlyStart() : successor->earlyFinish();
    }
    const BaseSpan& lag = relationship->getLag();

    if (sameTime(activity.earlyFinish(), projectFinish))
        longestPath = true;
    else if (!known || !sameTime(calendar.addWork(from, lag), to))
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
    capByConstraint(activity, calendar, constraintDate, total);
    if (!visited || total.count < activity.totalFloat().count) {
        setLateDates(activity, calendar, total);
        changed = true;
    }
    activity.setBackwardVisited(true);
    return activity.totalFloat();
}

// The forward pass: early dates by relaxation over the relationships, from
// the activities without predecessors.
//
// An unset date is no candidate here: it never replaces a set one, and a
// set one always replaces it. Plain "later of" in the date order would let
// an unset candidate (a relationship of unknown type, a constraint without
// a date) wipe an activity's dates or freeze them, depending on which
// relationship happened to be relaxed first.
#include <algorithm>
#include <climits>
#include <deque>
#include <exception>

#include <glog/logging.h>

#include "calendar/calendar.h"
#include "model/cpmrun.h"
#include "model/timeorder.h"

namespace {

using boost::posix_time::ptime;
using schedule::BaseSpan;
using schedule::Calendar;

bool isSet(const ptime& t)
{
    return !t.is_not_a_date_time();
}

// The later in the raw order, where an unset time is the latest.
ptime later(const ptime& a, const ptime& b)
{
    return rawTimeLess(a, b) ? b : a;
}

ptime laterCandidate(const ptime& a, const ptime& b)
{
    if (!isSet(a))
        return b;
    if (!isSet(b))
        return a;
    return later(a, b);
}

// Whether `candidate` should replace `held` as the later date.
bool improves(const ptime& held, const ptime& candidate)
{
    return isSet(candidate) && (!isSet(held) || rawTimeLess(held, candidate));
}

// The larger of the original and the remaining duration, by count.
BaseSpan workingSpan(const Activity& a)
{
    const BaseSpan original = a.duration();
    const BaseSpan remaining = a.remainingDuration();
    return remaining.count > original.count ? remaining : original;
}

BaseSpan negated(const BaseSpan& s)
{
    return {-s.count, s.unit};
}

// A milestone's start and finish move together, so the finish goes last.
void setEarlyDates(Activity& a, const ptime& start, const ptime& finish)
{
    a.setEarlyStart(start);
    a.setEarlyFinish(finish);
}

struct Candidates {
    ptime start;
    ptime finish;
};

// One function per relationship type. Every date is counted in the
// successor's calendar. The finish candidate is read only under status on
// current with retained logic, so it is worked out only when `withFinish`.
// The finish is where the work stops: after Friday's work that is the end
// of Friday, not the Monday after the weekend.
Candidates finishToStart(const Activity& a, const Calendar& calendar, const ptime& pStart,
                         const ptime& pFinish, const BaseSpan& lag, bool withFinish)
{
    const ptime start = calendar.addWork(pFinish, lag);
    return {start, withFinish ? calendar.finishAfter(start, a.remainingDuration()) : ptime()};
}

Candidates startToStart(const Activity& a, const Calendar& calendar, const ptime& pStart,
                        const ptime& pFinish, const BaseSpan& lag, bool withFinish)
{
    const ptime start = calendar.addWork(pStart, lag);
    return {start, withFinish ? calendar.finishAfter(start, a.remainingDuration()) : ptime()};
}

// The candidates of work of `duration` that finishes at `finish`. Counting
// the work back from the finish stops at the end of the work slot before
// the first one, which after a non-work period (Saturday 00:00 after a
// Friday) is not work time: the start is the next work time from there,
// the same point of work. Zero-length work stays at its finish, but for a
// start milestone or flag, which stands where work starts (on the Monday,
// not at the end of Friday). The finish candidate is the value counted
// back.
Candidates countedBack(const Activity& a, const Calendar& calendar, const ptime& finish,
                       const BaseSpan& duration)
{
    const ptime back = calendar.finishAfter(finish, negated(duration));
    const bool staysAtFinish = duration.count == 0 && !standsAtDayStart(a);
    return {staysAtFinish ? back : calendar.nextWorkStart(back, duration.unit), back};
}

// Where a constraint on `date` puts the start of `a`: at the constrained
// moment, or, when that is where the activity is held to finish
// (heldAtDayEnd), so that its work ends there: a finish on a day may use
// the whole of the day's work, and an activity meeting its constraint
// exactly spans its own duration. Every path that places an activity by a
// constraint starts from here.
ptime constrainedStart(const Activity& a, const Calendar& calendar, Constraint::Type type,
                       const ptime& date, schedule::BaseUnit unit)
{
    const ptime moment = constrainedMoment(a, calendar, type, date, unit);
    if (!isSet(moment) || !heldAtDayEnd(a, type))
        return moment;
    return countedBack(a, calendar, moment, a.duration()).start;
}

// The start a must constraint holds an activity not yet started to,
// whatever its logic says; unset for other constraints and for one without
// a date, which holds nothing.
ptime mustStart(const Activity& a, const Calendar& calendar, schedule::BaseUnit unit)
{
    const Constraint& c = a.getConstraint();
    if (c.type != Constraint::MustStartOn && c.type != Constraint::MustFinishOn)
        return ptime();
    return constrainedStart(a, calendar, c.type, c.datetime, unit);
}

Candidates finishToFinish(const Activity& a, const Calendar& calendar, const ptime& pStart,
                          const ptime& pFinish, const BaseSpan& lag)
{
    return countedBack(a, calendar, calendar.finishAfter(pFinish, lag), a.duration());
}

Candidates startToFinish(const Activity& a, const Calendar& calendar, const ptime& pStart,
                         const ptime& pFinish, const BaseSpan& lag)
{
    return countedBack(a, calendar, calendar.finishAfter(pStart, lag), a.duration());
}

Candidates candidatesOf(const Activity& a, const Calendar& calendar, const ptime& pStart,
                        const ptime& pFinish, Relationship::Type type, const BaseSpan& lag,
                        bool withFinish)
{
    switch (type) {
        case Relationship::FinishToStart:
            return finishToStart(a, calendar, pStart, pFinish, lag, withFinish);
        case Relationship::StartToStart:
            return startToStart(a, calendar, pStart, pFinish, lag, withFinish);
        case Relationship::FinishToFinish:
            return finishToFinish(a, calendar, pStart, pFinish, lag);
        case Relationship::StartToFinish:
            return startToFinish(a, calendar, pStart, pFinish, lag);
        default:
            return {};
    }
}

int clampedCount(long long n)
{
    return int(std::min<long long>(n, INT_MAX));
}

}  // namespace

void ActivityManager::forwardPass(const ptime& dataDate)
{
    run_->pushes = 0;
    // The depth-first pass reads entries it never wrote; the topological one
    // writes each activity's before anything reads it, and clears those of
    // activities in loops, which it never comes to.
    if (relaxationOrder_ == RelaxationOrder::DepthFirst)
        run_->done.assign(run_->network.size(), CpmRun::unset());
    else
        run_->done.resize(run_->network.size());
    run_->earlyCopied = false;

    // The topological order relaxes each relationship once, from its
    // predecessor's final dates; the depth-first one, kept for comparison,
    // revisits an activity whenever a predecessor moves.
    if (relaxationOrder_ == RelaxationOrder::DepthFirst)
        forwardPassDepthFirst(dataDate);
    else
        forwardPassTopological(dataDate);

    run_->deferEarlyFinish = false;
    scheduleComplexity_ = clampedCount(run_->pushes);
    LOG(INFO) << "Schedule complexity: " << scheduleComplexity_;
}

void ActivityManager::forwardPassDepthFirst(const ptime& dataDate)
{
    const CpmNetwork& net = run_->network;
    struct Item {
        uint32_t activity;
        uint32_t edge;  // into the successor edges; kNone for a seed
    };
    std::deque<Item> stack;
    const uint32_t n = uint32_t(net.size());
    for (uint32_t i = 0; i < n; ++i)
        if (net.activity(i).predecessors().empty()) {
            stack.push_back({i, CpmNetwork::kNone});
            ++run_->pushes;
        }

    while (!stack.empty()) {
        const Item item = stack.back();
        stack.pop_back();
        if (net.inLoop(item.activity))
            continue;
        Activity& a = net.activity(item.activity);
        const Calendar& calendar = run_->calendarAt(item.activity);
        bool changed = false;
        if (item.edge == CpmNetwork::kNone) {
            changed = forwardStep(a, calendar, nullptr, Relationship::Unset, {}, dataDate);
        } else {
            const CpmNetwork::Edge& e = net.successorEdge(item.edge);
            changed = forwardStep(a, calendar, &net.activity(e.predecessor),
                                  Relationship::Type(e.type), e.lag(), dataDate);
        }
        if (!changed)
            continue;
        for (uint32_t e = net.firstSuccessorEdge(item.activity);
             e < net.lastSuccessorEdge(item.activity); ++e) {
            stack.push_back({net.successorEdge(e).successor, e});
            ++run_->pushes;
        }
    }
}

// Each activity once, after all its predecessors have their final dates,
// relaxed through every relationship from a predecessor that passed itself
// on: every relationship is relaxed at most once, and the push count is
// the number of relaxations.
void ActivityManager::forwardPassTopological(const ptime& dataDate)
{
    CpmRun& run = *run_;
    const CpmNetwork& net = run.network;
    run.earlyCopied = true;
    // Under status on master nothing reads an unstarted activity's early
    // finish while its relationships are relaxed, so it is worked out once,
    // from the final start, instead of at every later start.
    run.deferEarlyFinish = statusOnMaster_;
    prepareIntegerRun(dataDate);
    if (net.hasLoops())
        for (uint32_t i = 0; i < net.size(); ++i)
            if (net.inLoop(i))
                run.done[i] = CpmRun::unset();
    const std::vector<uint32_t>& order = net.topologicalOrder();
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k + kPrefetchAhead < order.size())
            prefetchActivity(net.activity(order[k + kPrefetchAhead]));
        const uint32_t v = order[k];
        Activity& a = net.activity(v);
        a.setForwardHit(false);
        a.setBackwardVisited(false);
        a.setOnLongestPath(false);
        if (run.integer && forwardInIntegers(v, a))
            continue;
        const Calendar& calendar = run.calendarAt(v);
        bool changed = false;
        run.earlyFinishPending = false;
        if (run.isSeed(v)) {
            ++run.pushes;
            changed = forwardStep(a, calendar, nullptr, Relationship::Unset, {}, dataDate);
        }
        for (uint32_t e = net.firstPredecessorEdge(v); e < net.lastPredecessorEdge(v); ++e) {
            const CpmNetwork::IncomingEdge& edge = net.predecessorEdge(e);
            const uint32_t p = edge.predecessor;
            if (!run.done[p].passedOn)
                continue;
            ++run.pushes;
            changed =
                scheduleFromRelationship(a, calendar, run.done[p].earlyStart, run.done[p].earlyFinish,
                                         Relationship::Type(edge.type), edge.lag(), dataDate) ||
                changed;
        }
        if (run.earlyFinishPending)
            a.setEarlyFinish(calendar.finishAfter(a.earlyStart(), workingSpan(a)));
        run.done[v].passedOn = changed ? 1 : 0;
        run.done[v].earlyStart = a.earlyStart();
        run.done[v].earlyFinish = a.earlyFinish();
        run.done[v].started = a.isStarted() ? 1 : 0;
        // The dates are final: the extremes are taken while the activity
        // is at hand.
        addToExtremes(a);
        if (!a.isForwardHit() && !run.isHammock(v))
            ++run.unreached;
    }
    // Activities caught in loops are never relaxed.
    if (net.hasLoops())
        for (uint32_t i = 0; i < net.size(); ++i)
            if (net.inLoop(i)) {
                Activity& a = net.activity(i);
                a.setForwardHit(false);
                a.setBackwardVisited(false);
                a.setOnLongestPath(false);
                addToExtremes(a);
                if (!run.isHammock(i))
                    ++run.unreached;
            }
    run.extremesRecorded = true;
    if (!latestEarlyFinish_.is_special())
        run.lastFinishDay = schedule::timeCount(latestEarlyFinish_) / RunCalendar::kDay;
}

// The integer way serves runs in days with a stored project start (and,
// under status on current, a data date) that is a time. Each calendar
// answers from a copy of its table of work days, sized from the last run.
void ActivityManager::prepareIntegerRun(const ptime& dataDate)
{
    CpmRun& run = *run_;
    for (RunCalendar& c : run.runCalendars)
        c.days = false;
    run.integer = baseUnit_ == schedule::Day && !storedProjectStart_.is_special() &&
                  (statusOnMaster_ || !dataDate.is_special());
    if (!run.integer)
        return;
    constexpr int64_t kYear = 366;
    for (RunCalendar& c : run.runCalendars) {
        ptime first, open;
        try {
            first = run.firstWorkTime(*c.calendar, schedule::Day, storedProjectStart_);
            open = statusOnMaster_ ? first : c.calendar->nextWorkStart(dataDate, schedule::Day);
        } catch (const std::exception&) {
            // The general way meets the same error where it asks.
            continue;
        }
        if (first.is_special() || open.is_special())
            continue;
        c.firstWork = schedule::timeCount(first);
        c.openStart = schedule::timeCount(open);
        const int64_t firstDay = std::min(c.firstWork, c.openStart) / RunCalendar::kDay;
        const int64_t lastDay = std::max(
            {c.firstWork / RunCalendar::kDay, c.openStart / RunCalendar::kDay, run.lastFinishDay});
        c.setTable(c.calendar->workWeeks(firstDay - kYear, lastDay + 2 * kYear));
        c.days = c.table != nullptr;
    }
}

// A lookup left the table: the calendar's table of twice the days, when it
// can make one.
bool ActivityManager::growRunCalendar(RunCalendar& calendar)
{
    const int64_t first = calendar.table->firstDay();
    const int64_t days = std::max<int64_t>(calendar.table->endDay() - first, 366);
    auto grown = calendar.calendar->workWeeks(first - days, first + 2 * days);
    if (!grown || grown == calendar.table)
        return false;
    calendar.setTable(std::move(grown));
    return true;
}

bool ActivityManager::forwardInIntegers(uint32_t v, Activity& a)
{
    RunCalendar& calendar = run_->runCalendars[run_->calendarIndex[v]];
    if (!calendar.days)
        return false;
    for (int grown = 0;; ++grown) {
        calendar.beyond = false;
        if (forwardStepInIntegers(v, a, calendar))
            return true;
        if (!calendar.beyond || grown == 8 || !growRunCalendar(calendar))
            return false;
    }
}

// The general way's steps for an activity without progress and without a
// constraint that moves its early dates, relaxed in integers: the start is
// the latest of the relationships' candidates, each held at or after the
// first work time at or after the project start (and the data date under
// status on current); the finish follows from the final start. False, with
// nothing changed, where the general way must decide.
bool ActivityManager::forwardStepInIntegers(uint32_t v, Activity& a, const RunCalendar& calendar)
{
    CpmRun& run = *run_;
    const CpmNetwork& net = run.network;
    if (a.getType() == Activity::Hammock || !a.isNotStarted() || a.getBaseUnit() != schedule::Day)
        return false;
    const Constraint::Type constraint = a.getConstraint().type;
    if (constraint != Constraint::AsSoonAsPossible && constraint != Constraint::AsLateAsPossible)
        return false;
    // Not started: the working span is the original duration.
    const BaseSpan duration = a.duration();
    if (duration.unit != schedule::Day)
        return false;

    const uint32_t firstEdge = net.firstPredecessorEdge(v), lastEdge = net.lastPredecessorEdge(v);
    int64_t start = 0, pushes = 0;
    bool hit = false, changed = false;
    if (run.isSeed(v)) {
        if (firstEdge != lastEdge)
            return false;
        start = calendar.openStart;
        pushes = 1;
        hit = changed = true;
    } else {
        const int64_t projectStart = schedule::timeCount(storedProjectStart_);
        for (uint32_t e = firstEdge; e < lastEdge; ++e) {
            const CpmNetwork::IncomingEdge& edge = net.predecessorEdge(e);
            const uint32_t p = edge.predecessor;
            if (!run.done[p].passedOn)
                continue;
            if (edge.type < Relationship::StartToStart ||
                edge.type > Relationship::FinishToFinish || edge.lagUnit != schedule::Day)
                return false;
            ++pushes;
            // Bit 1 of the type names the predecessor's finish, bit 0 the
            // successor's.
            const int64_t from =
                schedule::timeCount(edge.type & 2 ? run.done[p].earlyFinish : run.done[p].earlyStart);
            int64_t s;
            if (edge.type & 1) {
                // Counted back from the finish, then on to work time (as
                // countedBack).
                int64_t finish;
                if (!calendar.finishAfter(from, edge.lagCount, finish) ||
                    !calendar.finishAfter(finish, -int64_t(duration.count), s) ||
                    ((duration.count != 0 || standsAtDayStart(a)) && !calendar.addWork(s, 0, s)))
                    return false;
            } else if (!calendar.addWork(from, edge.lagCount, s)) {
                return false;
            }
            if (!statusOnMaster_ && s < calendar.openStart)
                s = calendar.openStart;
            if (s < calendar.firstWork)
                s = calendar.firstWork;
            if (!hit || start < s) {
                start = s;
                changed = true;
            }
            hit = true;
            if (start < projectStart) {
                start = calendar.firstWork;
                changed = true;
            }
        }
    }
    int64_t finish = 0;
    if (hit && !calendar.finishAfter(start, duration.count, finish))
        return false;

    if (hit) {
        a.setEarlyPeriod(schedule::timeOfCount(start), schedule::timeOfCount(finish));
        a.setForwardHit(true);
    }
    run.pushes += pushes;
    run.done[v].passedOn = changed ? 1 : 0;
    run.done[v].earlyStart = a.earlyStart();
    run.done[v].earlyFinish = a.earlyFinish();
    run.done[v].started = 0;
    addToExtremes(a);
    if (!hit)
        ++run.unreached;
    return true;
}

void ActivityManager::setStartAndFinish(Activity& activity, const Calendar& calendar,
                                        const ptime& start, const BaseSpan& span)
{
    if (run_->deferEarlyFinish) {
        activity.setEarlyStart(start);
        run_->earlyFinishPending = true;
        return;
    }
    setEarlyDates(activity, start, calendar.finishAfter(start, span));
}

bool ActivityManager::forwardStep(Activity& activity, const Calendar& calendar,
                                  const Activity* predecessor, Relationship::Type type,
                                  const BaseSpan& lag, const ptime& dataDate)
{
    if (!predecessor)
        return scheduleOpenStart(activity, calendar, dataDate);
    return scheduleFromRelationship(activity, calendar, predecessor->earlyStart(),
                                    predecessor->earlyFinish(), type, lag, dataDate);
}

bool ActivityManager::scheduleOpenStart(Activity& activity, const Calendar& calendar,
                                        const ptime& dataDate)
{
    const schedule::BaseUnit unit = baseUnit_;
    const BaseSpan working = workingSpan(activity);
    ptime start, finish;
    if (activity.isFinished()) {
        start = activity.actualStart();
        finish = activity.actualFinish();
    } else if (activity.isStarted()) {
        start = activity.actualStart();
        // Under status on current the work still to do is the remaining
        // duration from the data date; the planned duration from the actual
        // start is no floor, or work that is ahead of plan (a remaining
        // duration shorter than the plan leaves) would be scheduled as if
        // nothing had been done.
        finish = statusOnMaster_ ? calendar.finishAfter(start, working)
                                 : calendar.finishAfter(dataDate, activity.remainingDuration());
    } else {
        start = calendar.nextWorkStart(statusOnMaster_ ? storedProjectStart_ : dataDate, unit);
        finish = calendar.finishAfter(start, working);
    }

    if (activity.isNotStarted()) {
        const Constraint& constraint = activity.getConstraint();
        ptime constrained;
        switch (constraint.type) {
            case Constraint::StartNoEarlier:
            case Constraint::FinishNoEarlier:
                if (isSet(constraint.datetime))
                    constrained = later(calendar.nextWorkStart(start, unit),
                                        constrainedStart(activity, calendar, constraint.type,
                                                         constraint.datetime, unit));
                break;
            case Constraint::MustStartOn:
            case Constraint::MustFinishOn:
                constrained = mustStart(activity, calendar, unit);
                break;
            default:
                break;
        }
        const ptime constrainedFinish =
            isSet(constrained) ? calendar.finishAfter(constrained, working) : ptime();
        if (isSet(constrained) && isSet(constrainedFinish)) {
            start = constrained;
            finish = constrainedFinish;
        }
    }

    setEarlyDates(activity, start, finish);
    activity.setForwardHit(true);
    return true;
}

bool ActivityManager::scheduleFromRelationship(Activity& activity, const Calendar& calendar,
                                               const ptime& predecessorStart,
                                               const ptime& predecessorFinish,
                                               Relationship::Type type, const BaseSpan& lag,
                                               const ptime& dataDate)
{
    const bool wasHit = activity.isForwardHit();
    bool changed = false;

    // Hammocks get their dates after the pass.
    if (activity.getType() != Activity::Hammock) {
        // A must constraint holds the activity where it holds it without
        // predecessors, whatever they say.
        const ptime held =
            activity.isNotStarted() ? mustStart(activity, calendar, baseUnit_) : ptime();
        if (isSet(held)) {
            setEarlyDates(activity, held, calendar.finishAfter(held, workingSpan(activity)));
            activity.setForwardHit(true);
            return true;
        }

        const Candidates c = candidatesOf(activity, calendar, predecessorStart, predecessorFinish,
                                          type, lag, !statusOnMaster_ && retainedLogic_);
        changed = applyEarlyDates(activity, calendar, c.start, c.finish, dataDate);

        if (activity.isNotStarted() && rawTimeLess(activity.earlyStart(), storedProjectStart_)) {
            const ptime start =
                run_->firstWorkTime(calendar, activity.getBaseUnit(), storedProjectStart_);
            setStartAndFinish(activity, calendar, start, activity.duration());
            changed = true;
        }
    }

    // Progress makes the first visit count as a change, so the successors
    // are reached although the dates stay the actual ones.
    if (!wasHit && (activity.isStarted() || activity.isFinished()))
        changed = true;
    return changed;
}

bool ActivityManager::applyEarlyDates(Activity& activity, const Calendar& calendar,
                                      const ptime& start, const ptime& finish,
                                      const ptime& dataDate)
{
    const Constraint& constraint = activity.getConstraint();
    const schedule::BaseUnit unit = baseUnit_;
    ptime s = start;
    if (constraint.type == Constraint::StartNoEarlier ||
        constraint.type == Constraint::FinishNoEarlier)
        s = laterCandidate(
            s, constrainedStart(activity, calendar, constraint.type, constraint.datetime, unit));
    // Under status on current a start before the first work time at or
    // after the data date is taken as that time, where an activity without
    // predecessors starts. The data date itself can be a day off or a time
    // inside a work day (a file's last calculation at Friday 17:00), where
    // no whole unit of work begins: a start there would span more work
    // than the activity's duration up to its finish.
    if (!statusOnMaster_ && activity.isNotStarted() && isSet(s)) {
        const ptime first = run_->firstWorkTime(calendar, unit, dataDate);
        if (isSet(first) && rawTimeLess(s, first))
            s = first;
    }
    // A start before the first work time at or after the stored project
    // start is taken as that time. Bounding only the result, and only by the
    // project start itself, would keep or drop a start between a project
    // start off work time and the next work time depending on which
    // predecessor came first.
    if (activity.isNotStarted() && isSet(s)) {
        const ptime first =
            run_->firstWorkTime(calendar, activity.getBaseUnit(), storedProjectStart_);
        if (rawTimeLess(s, first))
            s = first;
    }

    const bool hit = activity.isForwardHit();
    const BaseSpan working = workingSpan(activity);
    if (!hit && activity.isFinished()) {
        setEarlyDates(activity, activity.actualStart(), activity.actualFinish());
        activity.setForwardHit(true);
        return false;
    }
    if (activity.isNotStarted() && (!hit || improves(activity.earlyStart(), s))) {
        setStartAndFinish(activity, calendar, s, working);
        activity.setForwardHit(true);
        return true;
    }

    // Progress rules.
    activity.setForwardHit(true);
    // An activity not yet started takes its finish from its start alone. A
    // relationship whose start does not move it would otherwise still move
    // its finish, from addWork instead of finishAfter (past a weekend) or
    // not at all by type, so the finish would depend on which of two
    // relationships with the same start came last.
    if (activity.isFinished() || activity.isNotStarted())
        return false;
    if (statusOnMaster_) {
        // Once hit in this run, an activity already holds exactly these
        // dates: its actual start, or a start whose finish was set with it.
        if (!hit) {
            if (activity.isStarted())
                activity.setEarlyStart(activity.actualStart());
            activity.setEarlyFinish(calendar.finishAfter(activity.earlyStart(), working));
        }
        return false;
    }
    // Under progress override an activity in progress ignores its logic:
    // it finishes as it would with no predecessor, its remaining duration
    // after the data date.
    const ptime byDataDate = calendar.finishAfter(dataDate, activity.remainingDuration());
    // An unset finish (from a relationship of no known type, or an early
    // start never set) wins here and so changes nothing.
    const ptime f = retainedLogic_ ? later(byDataDate, finish) : byDataDate;
    if (improves(activity.earlyFinish(), f) || !hit) {
        if (activity.isStarted())
            activity.setEarlyStart(activity.actualStart());
        activity.setEarlyFinish(f);
        return true;
    }
    return false;
}

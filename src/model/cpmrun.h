// What one CPM run keeps while it runs; private to the run's sources.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/timecount.h"
#include "calendar/workweeks.h"
#include "model/activitymanager.h"
#include "model/cpmnetwork.h"
#include "model/runarray.h"

// The passes walk activities spread over the heap in an order of their
// own; asking for the two lines a run uses (Activity keeps what a run reads
// and writes in its first 128 bytes) some activities ahead keeps them from
// waiting on memory.
inline void prefetchActivity(const Activity& activity)
{
    const char* p = reinterpret_cast<const char*>(&activity);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
}
constexpr std::size_t kPrefetchAhead = 16;

// A constraint date names a day. A start constraint holds an activity at
// the start of that day's work and a finish constraint at its end, except
// for a milestone or flag: it is one point of its day, and stands at its
// own end of the day whichever constraint names it, a start milestone
// where the day's work starts and a finish milestone where it ends. Both
// passes ask this, so that the early and the late dates stand on the day.
inline bool standsAtDayEnd(const Activity& a)
{
    return a.getType() == Activity::FinishMilestone || a.getType() == Activity::FinishFlag;
}
inline bool standsAtDayStart(const Activity& a)
{
    return a.getType() == Activity::StartMilestone || a.getType() == Activity::StartFlag;
}
inline bool heldAtDayEnd(const Activity& a, Constraint::Type type)
{
    if (a.isMilestoneOrFlag())
        return standsAtDayEnd(a);
    return type == Constraint::FinishNoEarlier || type == Constraint::FinishNoLater ||
           type == Constraint::MustFinishOn;
}

// The moment a constraint on `date` holds `a` to, in `calendar` and the
// schedule's unit: where its start stands, or its finish when it is held
// at the day's end. The forward pass places the activity there, and the
// float cap of a must constraint counts to it, so that an activity its
// constraint holds has exactly no float to lose, whatever day the date
// names. Unset for an unset date.
boost::posix_time::ptime constrainedMoment(const Activity& a, const schedule::Calendar& calendar,
                                           Constraint::Type type,
                                           const boost::posix_time::ptime& date,
                                           schedule::BaseUnit unit);

// One calendar of a run, with what the integer way of the passes needs of
// it: the calendar's own table of work weeks, shared rather than copied,
// and the run's first work times in it. Times are microsecond counts
// (schedule::timeCount); on the day grid a time is a whole number of days.
// Each query answers exactly what the calendar's own query in days
// answers, or false when it cannot tell (a time that is unset, infinite or
// off the grid, or a day the table does not hold; then `beyond` says
// whether a larger table could tell).
//
// A table of the length a project spans (up to kWindowDays days, without a
// run of non-work long enough for a search for work to give up in it) is
// also laid out day by day for the run: the work days before each day and
// the work days in order, so that each query is a lookup or two. The table
// itself counts weeks, which a span of thousands of years needs; looking a
// work day up in it takes a search, and a run asks several times for each
// relationship.
struct RunCalendar {
    static constexpr int64_t kDay = 86400LL * 1000000LL;
    // Counts of real times lie below this (not-a-date-time and plus
    // infinity are the two largest counts, minus infinity the lowest).
    static constexpr int64_t kSpecial = std::numeric_limits<int64_t>::max() - 1;
    // About 180 years; the two arrays then take at most half a megabyte.
    static constexpr int64_t kWindowDays = int64_t(1) << 16;

    const schedule::Calendar* calendar = nullptr;
    // Set for a run in which this calendar answers in integers.
    bool days = false;
    mutable bool beyond = false;
    std::shared_ptr<const schedule::WorkWeeks> table;
    // The first work time at or after the stored project start, and where
    // an activity without predecessors starts, in days.
    int64_t firstWork = 0;
    int64_t openStart = 0;

    // Takes the table and lays it out day by day when it is short enough.
    void setTable(std::shared_ptr<const schedule::WorkWeeks> weeks)
    {
        table = std::move(weeks);
        if (!table) {
            windowOf_ = nullptr;
            return;
        }
        firstDay_ = table->firstDay();
        endDay_ = table->endDay();
        if (windowOf_ == table.get())
            return;
        windowOf_ = nullptr;
        const int64_t length = endDay_ - firstDay_;
        if (length > kWindowDays || table->crossesLongGap(firstDay_, endDay_))
            return;
        before_.resize(std::size_t(length) + 1);
        workDays_.clear();
        workDays_.reserve(std::size_t(table->workDayCount()));
        int32_t count = 0;
        for (int64_t i = 0; i < length; ++i) {
            before_[std::size_t(i)] = count;
            if (table->isWork(firstDay_ + i)) {
                workDays_.push_back(int32_t(i));
                ++count;
            }
        }
        before_[std::size_t(length)] = count;
        windowOf_ = table.get();
    }

    static bool isTime(int64_t t) { return t >= 0 && t < kSpecial; }

    // The day holding t (or t itself, `onGrid`), when the table holds it.
    bool entry(int64_t t, bool onGrid, int64_t& day) const
    {
        if (!isTime(t))
            return false;
        day = t / kDay;
        if (onGrid && day * kDay != t)
            return false;
        if (day < firstDay_ || day > endDay_) {
            beyond = true;
            return false;
        }
        return true;
    }
    // Work days of the table before `day`, which it holds.
    int64_t workBefore(int64_t day) const
    {
        return windowOf_ ? before_[std::size_t(day - firstDay_)] : table->workBefore(day);
    }
    // The start of the work day k work days after the first work day at
    // or after `day`; `end` gives its exclusive end instead.
    // Kept inline, as `work` is: the passes ask several times for each
    // relationship, and a call costs about as much as the lookup.
    __attribute__((always_inline)) bool workDayAfter(int64_t day, int64_t k, bool end,
                                                     int64_t& out) const
    {
        if (windowOf_) {
            k += before_[std::size_t(day - firstDay_)];
            if (k < 0 || k >= int64_t(workDays_.size())) {
                beyond = true;
                return false;
            }
            out = (firstDay_ + workDays_[std::size_t(k)] + (end ? 1 : 0)) * kDay;
            return true;
        }
        k += table->workBefore(day);
        if (k < 0 || k >= table->workDayCount()) {
            beyond = true;
            return false;
        }
        const int64_t workDay = table->workDay(k, day);
        // The calendar decides how far a search for work may look.
        if (table->crossesLongGap(std::min(day, workDay), std::max(day, workDay)))
            return false;
        out = (workDay + (end ? 1 : 0)) * kDay;
        return true;
    }
    // Calendar::addWork(t, {n, day}).
    bool addWork(int64_t t, int64_t n, int64_t& out) const
    {
        int64_t day;
        return entry(t, true, day) && workDayAfter(day, n, false, out);
    }
    // Calendar::finishAfter(t, {n, day}).
    bool finishAfter(int64_t t, int64_t n, int64_t& out) const
    {
        if (n == 0) {
            out = t;
            return true;
        }
        int64_t day;
        return entry(t, true, day) && workDayAfter(day, n - 1, true, out);
    }
    // Calendar::workBetween(a, b, day).count.
    __attribute__((always_inline)) bool work(int64_t a, int64_t b, int64_t& out) const
    {
        int64_t i, j;
        if (!entry(a, false, i) || !entry(b, false, j))
            return false;
        out = workBefore(j) - workBefore(i);
        return true;
    }

private:
    int64_t firstDay_ = 0, endDay_ = 0;
    // The table laid out day by day, or null: before_[i] is the work days
    // of [firstDay_, firstDay_ + i), workDays_ the work days in order, as
    // days after firstDay_.
    const schedule::WorkWeeks* windowOf_ = nullptr;
    std::vector<int32_t> before_;
    std::vector<int32_t> workDays_;
};

// What the run notes of each activity by its place in the network.
constexpr uint8_t kHammockPlace = 1;
constexpr uint8_t kSeedPlace = 2;  // no predecessors

struct ActivityManager::CpmRun {
    // Empties what one run works out and keeps the storage and the network.
    void clear()
    {
        done.clear();
        earlyCopied = false;
        pushes = 0;
        deferEarlyFinish = earlyFinishPending = false;
        extremesRecorded = false;
        unreached = 0;
        finished = false;
        integer = false;
        firstWorkTimes.clear();
        movedInHeaps.clear();
        doneHoldsMovedDates = true;
    }

    // Laid out by a run and kept by the next ones while the logic
    // generation stays what it was then.
    CpmNetwork network;
    uint64_t networkGeneration = 0;
    bool networkLaidOut = false;
    // The calendars of the activities, each once, and the one of each
    // activity by its place in the network; whether the activity is a
    // hammock or has no predecessors; the places of the hammocks in listing
    // order.
    std::vector<RunCalendar> runCalendars;
    std::vector<uint32_t> calendarIndex;
    std::vector<uint8_t> placeFlags;  // kHammockPlace, kSeedPlace
    std::vector<uint32_t> hammocks;
    int withoutCalendar = 0;

    const schedule::Calendar& calendarAt(uint32_t place) const
    {
        return *runCalendars[calendarIndex[place]].calendar;
    }
    bool isHammock(uint32_t place) const { return (placeFlags[place] & kHammockPlace) != 0; }
    bool isSeed(uint32_t place) const { return (placeFlags[place] & kSeedPlace) != 0; }

    // What the passes read of an activity's neighbours, by place: whether
    // the current pass passed the activity on to its neighbours at least
    // once, and what the topological passes copy of it when it is done.
    // Kept together, each neighbour costs the passes one read instead of
    // one from each of several arrays, and the activities themselves, spread
    // over the heap, are not read for their neighbours' sake.
    // A time kept as its count: a record of these is laid out without
    // being written.
    struct Time {
        int64_t count;
        operator boost::posix_time::ptime() const { return schedule::timeOfCount(count); }
        Time& operator=(const boost::posix_time::ptime& t)
        {
            count = schedule::timeCount(t);
            return *this;
        }
    };
    struct Done {
        Time earlyStart, earlyFinish;
        int32_t totalFloat;
        char passedOn, started, longestPath;
    };
    // A record of nothing passed on and unset dates.
    static Done unset()
    {
        const int64_t none = schedule::timeCount(boost::posix_time::ptime());
        return {{none}, {none}, 0, 0, 0, 0};
    }
    // Entries are left unset when it grows: a topological pass writes each
    // before anything reads it.
    HeapRunArray<Done> done;
    // Whether `done` holds the early dates and started flags (the
    // depth-first forward pass copies none).
    bool earlyCopied = false;
    int64_t pushes = 0;
    // While set, a new early start leaves its finish to be worked out when
    // all the activity's relationships are relaxed (earlyFinishPending).
    bool deferEarlyFinish = false;
    bool earlyFinishPending = false;
    // Set by a forward pass that recorded the run's extremes and counted
    // the activities other than hammocks that it did not reach.
    bool extremesRecorded = false;
    std::size_t unreached = 0;
    // Set by a backward pass that finished every activity on its way.
    bool finished = false;
    // The places of the finished activities whose current dates moved:
    // the date indexes take them in together at the end of the run.
    std::vector<uint32_t> movedInHeaps;
    // Whether the current dates of every moved activity are its early dates
    // in `done` (a hammock's copies there may be older): the date indexes
    // then read them there rather than from the activities.
    bool doneHoldsMovedDates = true;
    // Set for a run in which activities without progress or date
    // constraints, in days on calendars of whole non-work days, are worked
    // out in integers (each falls back to the general way where it cannot).
    bool integer = false;
    // The day the last run's project finished, for the size of the next
    // run's copies of the tables.
    int64_t lastFinishDay = 0;

    // The first work time at or after `t` in the calendar and unit; a run
    // asks this of the same few times (the project start, the data date)
    // over and over, so the answers are kept.
    boost::posix_time::ptime firstWorkTime(const schedule::Calendar& calendar,
                                           schedule::BaseUnit unit,
                                           const boost::posix_time::ptime& t)
    {
        for (const FirstWorkTime& f : firstWorkTimes)
            if (f.calendar == &calendar && f.unit == unit &&
                schedule::timeCount(f.from) == schedule::timeCount(t))
                return f.time;
        firstWorkTimes.push_back({&calendar, unit, t, calendar.nextWorkStart(t, unit)});
        return firstWorkTimes.back().time;
    }

private:
    struct FirstWorkTime {
        const schedule::Calendar* calendar;
        schedule::BaseUnit unit;
        boost::posix_time::ptime from;
        boost::posix_time::ptime time;
    };
    std::vector<FirstWorkTime> firstWorkTimes;
};

// What one CPM run keeps while it runs; private to the run's sources.
#pragma once

#include <cstdint>
#include <vector>

#include "calendar/calendar.h"
#include "model/activitymanager.h"
#include "model/cpmnetwork.h"

// The passes walk activities spread over the heap in an order of their
// own; asking for the lines a run uses some activities ahead keeps them
// from waiting on memory.
inline void prefetchActivity(const Activity& activity)
{
    const char* p = reinterpret_cast<const char*>(&activity);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    __builtin_prefetch(p + 128);
}
constexpr std::size_t kPrefetchAhead = 16;

struct ActivityManager::CpmRun {
    // Empties what one run works out and keeps the storage and the network.
    void clear()
    {
        passedOn.clear();
        earlyStart.clear();
        earlyFinish.clear();
        started.clear();
        longestPath.clear();
        totalFloat.clear();
        pushes = 0;
        deferEarlyFinish = earlyFinishPending = false;
        extremesRecorded = false;
        unreached = 0;
        finished = false;
        firstWorkTimes.clear();
    }

    // Laid out by a run and kept by the next ones while the logic
    // generation stays what it was then.
    CpmNetwork network;
    uint64_t networkGeneration = 0;
    bool networkLaidOut = false;
    // The calendar of each activity, by its place in the network, and
    // whether it is a hammock; the places of the hammocks in listing order.
    std::vector<const schedule::Calendar*> calendars;
    std::vector<char> hammock;
    std::vector<uint32_t> hammocks;
    int withoutCalendar = 0;
    // Per activity, whether the current pass passed it on to its
    // neighbours at least once.
    std::vector<char> passedOn;
    // What the topological passes read of an activity's neighbours, copied
    // when the activity is done, so that they read dense arrays instead of
    // activities spread over the heap.
    std::vector<boost::posix_time::ptime> earlyStart, earlyFinish;
    std::vector<char> started, longestPath;
    std::vector<int32_t> totalFloat;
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

    // The first work time at or after `t` in the calendar and unit; `t` is
    // the same for the whole run, so the answers are kept.
    boost::posix_time::ptime firstWorkTime(const schedule::Calendar& calendar,
                                           schedule::BaseUnit unit,
                                           const boost::posix_time::ptime& t)
    {
        for (const FirstWorkTime& f : firstWorkTimes)
            if (f.calendar == &calendar && f.unit == unit)
                return f.time;
        firstWorkTimes.push_back({&calendar, unit, calendar.nextWorkStart(t, unit)});
        return firstWorkTimes.back().time;
    }

private:
    struct FirstWorkTime {
        const schedule::Calendar* calendar;
        schedule::BaseUnit unit;
        boost::posix_time::ptime time;
    };
    std::vector<FirstWorkTime> firstWorkTimes;
};

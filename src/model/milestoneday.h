// The day a milestone or flag is named by, wherever its date is shown: the
// table and its group rows, the reports and every exported file.
//
// A milestone is one moment. A start milestone's moment is where work
// starts, and its day is the day of that moment. A finish milestone's
// moment is where work stops: after Friday's work that is Saturday 00:00,
// and its day is the day whose work it ends, the day of the microsecond
// before it. That reading fails where no work ends at the moment: a finish
// milestone that a start constraint, the data date or the project start
// puts where Monday's work starts (Monday 00:00, after a weekend) would be
// named Sunday, and one at the data date Tuesday 00:00, the very first
// moment work not yet done can stand, would be named Monday, before the
// data date. Such a milestone stands at the start of the day whose work
// follows it, and is named by that day. So a milestone's day is never a
// day without work, and one not yet reached is never named before the data
// date or the project start. A milestone reached is named by the actual
// date the user gave, whatever day that is; a finish milestone finished
// where a work day's work starts (ticked finished where it waited) by that
// work day.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "calendar/baseunit.h"

namespace schedule {
class Calendar;
}
class Activity;
class ActivityManager;
class Storepoint;

// The instant whose day (and time, in units below a day) shows a
// milestone's moment, and whether the moment ends that day's work (a file
// writes it at the day's end, 17:00) or stands at its start (08:00).
struct NamedMoment {
    boost::posix_time::ptime instant;
    bool atDayEnd = false;
};

// The name of the moment `moment` of the milestone or flag `a` in
// `calendar`, whose work is counted in `unit`: `dataDate` and
// `projectStart` are the moments before which the schedule places no work
// not yet done (either may be unset). For any other activity, and where
// the calendar cannot tell (no work day at all, dates beyond its years),
// the plain reading: a finish at the microsecond before, a start at itself.
NamedMoment namedMilestoneMoment(const Activity& a, const boost::posix_time::ptime& moment,
                                 const schedule::Calendar& calendar, schedule::BaseUnit unit,
                                 const boost::posix_time::ptime& dataDate,
                                 const boost::posix_time::ptime& projectStart);

// The names of one schedule's milestone days: each activity's own calendar,
// the schedule's project start and the data date its dates stand against
// (the storepoint's). Without a schedule, the plain reading.
class MilestoneDays {
public:
    MilestoneDays(const ActivityManager* schedule, const boost::posix_time::ptime& dataDate);
    // The storepoint's schedule and data date; none without one.
    explicit MilestoneDays(const Storepoint* storepoint);

    // The name of the milestone or flag `a` at `moment`.
    NamedMoment milestone(const Activity& a, const boost::posix_time::ptime& moment) const;
    // The instant a start column shows of `a` whose start is `start`, and a
    // finish column of `a` whose last microsecond is `last`: the activity's
    // own for a task or hammock, the milestone's name for a milestone.
    boost::posix_time::ptime start(const Activity& a, const boost::posix_time::ptime& start) const;
    boost::posix_time::ptime last(const Activity& a, const boost::posix_time::ptime& last) const;
    // The instant the project's finish is named by: the latest of the
    // finishes the rows at the schedule's finish show (a milestone's its
    // own day, so a project ending with a finish milestone where Monday's
    // work starts finishes on Monday). A schedule without activities names
    // its start, where it finishes; an unset finish stays unset.
    boost::posix_time::ptime projectLast() const;

private:
    const ActivityManager* schedule_;
    boost::posix_time::ptime dataDate_;
};

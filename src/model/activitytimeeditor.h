// Keeps one activity's start, finish and durations consistent in work time
// while one of them is changed: the activity editor, bar drags, moves and
// importers go through it. It works on the activity it is given (normally a
// working copy handed to ActivityManager::updateActivity afterwards) and
// never looks at relationships.
#pragma once

#include <memory>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "calendar/baseunit.h"

class Activity;

namespace schedule {
class Calendar;
}

class ActivityTimeEditor {
public:
    // What a date or duration change keeps.
    enum Mode : int {
        KeepStart = 0,
        KeepFinish = 1,
        KeepDuration = 2,
    };

    // `calendar` is the activity's (ActivityManager::calendarOf); without
    // one every moment counts as work.
    ActivityTimeEditor(Activity* activity, std::shared_ptr<schedule::Calendar> calendar);

    void setDuration(const schedule::BaseSpan& duration, int mode);
    void setCurrentStart(const boost::posix_time::ptime& start, int mode);
    void setCurrentFinish(const boost::posix_time::ptime& finish, int mode);
    // Counts the work of the current dates. False for a percent outside 0
    // to 100 (nothing changes).
    bool setPercentComplete(double percent);
    bool setRemainingDuration(const schedule::BaseSpan& remaining);

private:
    schedule::BaseSpan currentWork() const;
    void refreshAtCompletion();

    Activity* activity;
    std::shared_ptr<schedule::Calendar> calendar;
};

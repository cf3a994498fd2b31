// The duration at completion of an activity an import made. Of the formats
// read, only the project file and XER carry dates enough for it; the others
// give a duration, a remaining duration and progress dates, and an activity
// left at a new one's single unit would show one unit of work done when
// finished and nothing done when started, until the next schedule run.
#pragma once

#include <optional>

class Activity;

namespace schedule {
class Calendar;
}

namespace qrvimp {

// Gives `activity`, its dates, progress and remaining duration already set,
// its duration at completion:
// - not started: its duration, all of it still to do;
// - finished, or started where the file states no share done: the work of
//   `calendar` (the activity's own, or the schedule's default) from its
//   start to its finish, as a schedule run measures it;
// - started where the file states the share done (`statedShare`, 0 to
//   below 1): what the work left is the rest of, so that the activity
//   shows the percent complete the file gives; the work left as the file
//   states it (`statedLeft`, in the activity's units, a part of one kept)
//   where the remaining duration rounded it up to a whole unit, and never
//   less than the remaining duration. Rounded up, half a day left of a
//   five-day task at 90% would make ten days.
// Where no work can be measured (a date unset, a finish before its start,
// no calendar) the duration serves. A billed cost that is not explicit
// then follows the percent complete, as setting the cost makes it.
void settleAtCompletion(Activity& activity, const schedule::Calendar* calendar,
                        std::optional<double> statedShare = std::nullopt,
                        std::optional<double> statedLeft = std::nullopt);

// Gives an activity the file gave only one current end (a start and no
// finish, or a finish and no start) the other: its duration of work from
// the end it has on `calendar` (the activity's own, or the schedule's
// default), as a schedule run places it; where the calendar holds no such
// work, whole days. Counted from anything else (the data date) a task
// would move, or end before its own start. An activity with both ends or
// neither is left as it is. Call it once the duration is set, before
// settleAtCompletion.
void settleOpenEnd(Activity& activity, const schedule::Calendar* calendar);

}  // namespace qrvimp

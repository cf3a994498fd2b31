/*
 * Completes the dates and the duration at completion of an imported activity. An open end is
 * filled first, by counting the duration along the calendar, since the duration at completion may
 * then be measured between the two ends. Both steps prefer the calendar and fall back to something
 * simpler when it is absent, throws or gives no usable result, so an import goes on in those
 * cases.
 */
#include "imex/atcompletion.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include <glog/logging.h>

#include "calendar/calendar.h"
#include "model/activity.h"

namespace qrvimp {

namespace {

// The work of `calendar` from `from` to `to` in `unit`; nothing when it
// cannot be measured or the finish lies before the start.
std::optional<schedule::BaseSpan> completedWork(const schedule::Calendar* calendar,
                                                const boost::posix_time::ptime& from,
                                                const boost::posix_time::ptime& to,
                                                schedule::BaseUnit unit)
{
    if (!calendar || from.is_special() || to.is_special())
        return std::nullopt;
    try {
        const schedule::BaseSpan work = calendar->workBetween(from, to, unit);
        // A negative count means the finish lies before the start; it falls through to the empty
        // result.
        if (work.count >= 0)
            return work;
    } catch (const std::exception& e) {
        LOG(WARNING) << "Could not measure the work of an imported activity: " << e.what();
    }
    return std::nullopt;
}

// Where `length` of work from `from` ends on `calendar`, or begins when
// counted back (`length` negative); whole days where it cannot be counted.
boost::posix_time::ptime afterWork(const schedule::Calendar* calendar,
                                   const boost::posix_time::ptime& from,
                                   const schedule::BaseSpan& length)
{
    if (calendar) {
        try {
            // A positive length gives the end of the work, a negative one walks back from a finish
            // to the start it needs.
            const boost::posix_time::ptime t = length.count >= 0
                                                   ? calendar->finishAfter(from, length)
                                                   : calendar->addWork(from, length);
            // A special result is no usable date, so the count in whole days below takes over.
            if (!t.is_special())
                return t;
        } catch (const std::exception& e) {
            LOG(WARNING) << "Could not count the work of an imported activity: " << e.what();
        }
    }
    try {
        return schedule::operator+(from, length);
    } catch (const std::exception&) {
        // If even the plain addition throws, for instance because the date leaves the supported
        // range, the known end is used for both.
        return from;
    }
}

}  // namespace

void settleOpenEnd(Activity& activity, const schedule::Calendar* calendar)
{
    const boost::posix_time::ptime start = activity.currentStart();
    const boost::posix_time::ptime finish = activity.currentFinish();
    // Equal answers mean that both ends are set or both are missing, so there is nothing to
    // derive.
    if (start.is_special() == finish.is_special())
        return;
    const schedule::BaseSpan duration = activity.duration();
    // A negative duration counts as none, which keeps the direction of the count below dependent
    // only on which end is missing.
    const schedule::BaseSpan length(std::max(0, duration.count), duration.unit);
    if (length.count == 0)
        // No work: both ends at the one the file gives, not at the next
        // work time after it.
        activity.setCurrentPeriod(start.is_special() ? finish : start,
                                  start.is_special() ? finish : start);
    else if (!start.is_special())
        activity.setCurrentFinish(afterWork(calendar, start, length));
    else
        activity.setCurrentStart(
            afterWork(calendar, finish, schedule::BaseSpan(-length.count, length.unit)));
}

void settleAtCompletion(Activity& activity, const schedule::Calendar* calendar,
                        std::optional<double> statedShare, std::optional<double> statedLeft)
{
    const schedule::BaseUnit unit = activity.atCompletionDuration().unit;
    // The duration is the starting value and stays in place wherever no branch below finds a
    // better one.
    schedule::BaseSpan atCompletion = activity.duration();
    if (activity.isMilestoneOrFlag()) {
        atCompletion = {0, unit};
    } else if (activity.isFinished() || activity.isStarted()) {
        // -1 stands for a share the file did not state and fails the range test below. A share of
        // 1 fails it too, which also keeps the division by 1 - share away from zero.
        const double share = statedShare.value_or(-1.0);
        const int32_t remaining = activity.remainingDuration().count;
        if (!activity.isFinished() && share >= 0.0 && share < 1.0) {
            const double left = statedLeft && *statedLeft >= 0.0 ? *statedLeft : double(remaining);
            // With a share of 0.75 and 2 units left, 2 / 0.25 gives 8 units, of which 6 are done.
            // The lower limit matters when little is left: 0.4 units at share 0 round to 0, but a
            // remaining duration of 1 keeps the whole at 1.
            const double whole = std::max(double(remaining), std::round(left / (1.0 - share)));
            // A share close to 1 can make the quotient larger than the count can hold; the
            // duration then stays.
            if (whole <= double(std::numeric_limits<int32_t>::max()))
                atCompletion = {int32_t(whole), activity.remainingDuration().unit};
        } else {
            // A current date the file left out is its actual one.
            const auto either = [](const boost::posix_time::ptime& a,
                                   const boost::posix_time::ptime& b) {
                return a.is_special() ? b : a;
            };
            if (const auto work =
                    completedWork(calendar, either(activity.currentStart(), activity.actualStart()),
                                  either(activity.currentFinish(), activity.actualFinish()), unit))
                atCompletion = *work;
        }
    }
    activity.setAtCompletionDuration(atCompletion);
    // Setting the cost to its own value looks idle, but it makes the billed cost follow the
    // percent complete, so it has to come after the new duration at completion.
    activity.setTotalCost(activity.totalCost());
}

}  // namespace qrvimp

#include "imex/atcompletion.h"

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
        if (work.count >= 0)
            return work;
    } catch (const std::exception& e) {
        LOG(WARNING) << "Could not measure the work of an imported activity: " << e.what();
    }
    return std::nullopt;
}

}  // namespace

void settleAtCompletion(Activity& activity, const schedule::Calendar* calendar,
                        std::optional<double> statedShare)
{
    const schedule::BaseUnit unit = activity.atCompletionDuration().unit;
    schedule::BaseSpan atCompletion = activity.duration();
    if (activity.isMilestoneOrFlag()) {
        atCompletion = {0, unit};
    } else if (activity.isFinished() || activity.isStarted()) {
        const double share = statedShare.value_or(-1.0);
        const int32_t remaining = activity.remainingDuration().count;
        if (!activity.isFinished() && share >= 0.0 && share < 1.0) {
            const double whole = std::round(double(remaining) / (1.0 - share));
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
    activity.setTotalCost(activity.totalCost());
}

}  // namespace qrvimp

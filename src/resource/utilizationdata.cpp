/*
 * Builds the per-period series of claimed and available amounts for one resource. Each added
 * assignment widens both deques together, at the front or the back, then adds its share to the
 * periods its activity works in, so index i means the same period in both. The highest, lowest and
 * peak figures are updated along the way instead of being computed on request.
 */
#include "resource/utilizationdata.h"

#include <numeric>

#include "calendar/calendar.h"
#include "calendar/timerange.h"
#include "calendar/timespan.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourceassignment.h"

ResourceUtilizationData::ResourceUtilizationData(schedule::BaseUnit unit,
                                                 const ActivityManager* schedule)
    : unit_(unit), schedule_(schedule)
{
}

double ResourceUtilizationData::totalAllocation() const
{
    return std::accumulate(allocation_.begin(), allocation_.end(), 0.0);
}

void ResourceUtilizationData::noteMaximum(double value)
{
    // The lowest value starts at -1 as a mark for "none yet", so the first maximum replaces it
    // whatever its size.
    if (value > highestMaximum_)
        highestMaximum_ = value;
    if (value < lowestMaximum_ || lowestMaximum_ < 0)
        lowestMaximum_ = value;
}

void ResourceUtilizationData::addAssignment(const ResourceAssignment& a)
{
    using namespace schedule;
    const Activity* act = a.activity;
    if (!act || act->currentStart().is_special())
        return;
    const auto calendar = schedule_ ? schedule_->calendarOf(act) : nullptr;
    const double resourceMaximum = a.resource ? a.resource->maximum : 0.0;

    const boost::posix_time::ptime s = act->currentStart();
    // A zero duration becomes one period, which also keeps the division by d.count below defined.
    BaseSpan d = act->duration();
    // Every assignment covers at least one period.
    if (d.count == 0)
        d = BaseSpan{1, unit_};
    if (start_.is_special())
        start_ = s;

    // Positive only when this activity starts before the origin: with an origin on the 10th and a
    // start on the 8th, two periods go in front and the origin moves to the 8th.
    const int32_t n = unitsBetween(s, start_, unit_);
    if (n > 0) {
        for (int32_t i = 0; i < n; ++i) {
            allocation_.push_front(0.0);
            maximum_.push_front(resourceMaximum);
            noteMaximum(resourceMaximum);
        }
        start_ -= BaseSpan{n, unit_};
    }

    const boost::posix_time::ptime end =
        start_ + BaseSpan{static_cast<int32_t>(allocation_.size()), unit_};
    const boost::posix_time::ptime e = calendar ? calendar->finishAfter(s, d) : s + d;
    if (e.is_special())
        return;
    const int32_t m = unitsBetween(end, e, unit_);
    for (int32_t i = 0; i < m; ++i) {
        allocation_.push_back(0.0);
        maximum_.push_back(resourceMaximum);
        noteMaximum(resourceMaximum);
    }

    const int32_t first = unitsBetween(start_, s, unit_);
    const int32_t last = unitsBetween(start_, e, unit_);
    // A Total allocation is spread over the duration, so 40 over 5 periods adds 8 to each; other
    // kinds add the full figure per period.
    const double amount =
        a.fixedType == ResourceAssignment::Total ? a.allocation / d.count : a.allocation;
    const BaseUnit ownUnit = act->getBaseUnit();
    for (int32_t i = first; i < last; ++i) {
        if (i < 0 || static_cast<std::size_t>(i) >= allocation_.size())
            continue;
        const int32_t k = i - first;
        const boost::posix_time::ptime p0 = s + BaseSpan{k, ownUnit};
        const boost::posix_time::ptime p1 = s + BaseSpan{k + 1, ownUnit};
        if (calendar && calendar->isNonWork(TimeSpan(p0, p1), ownUnit))
            continue;
        allocation_[i] += amount;
        if (allocation_[i] > peakAllocation_)
            peakAllocation_ = allocation_[i];
    }
}

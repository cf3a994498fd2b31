/*
 * Converts schedule dates to horizontal chart positions and back, and keeps the scales, origin and
 * offset these conversions share. Project, layout and activity manager are looked up through the
 * view on each call, so a break in that chain yields null or a default instead of a stale pointer.
 * A conversion settles which origin and offset apply, then works in whole base units at the
 * current view type's scale. The position tables hold a cursor that is set again whenever the
 * stored origin or offset changes.
 */
#include "chart/schedulevisualizer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glog/logging.h>

#include "base/text.h"
#include "calendar/timerange.h"
#include "chart/visualizerview.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "organize/organization.h"
#include "project/projectdata.h"

using boost::posix_time::ptime;

// The origin is still unset here, even when a view is given; the tables get the same unset pair so
// that both agree from the start.
ScheduleVisualizer::ScheduleVisualizer(VisualizerView* view) : view_(view)
{
    tables_.setCursor(origin_, offset_);
}

ScheduleVisualizer::~ScheduleVisualizer() = default;

// A null view is accepted: resetOrigin then finds no activity manager and leaves the origin unset.
bool ScheduleVisualizer::setView(VisualizerView* view)
{
    view_ = view;
    resetOrigin();
    return true;
}

ProjectData* ScheduleVisualizer::project() const
{
    return view_ ? view_->visualizedProject() : nullptr;
}

LayoutData* ScheduleVisualizer::layout() const
{
    ProjectData* p = project();
    return p ? p->activeLayout() : nullptr;
}

ActivityManager* ScheduleVisualizer::activityManager() const
{
    LayoutData* l = layout();
    Storepoint* storepoint = l ? l->storepoint() : nullptr;
    return storepoint ? storepoint->activityManager() : nullptr;
}

schedule::BaseUnit ScheduleVisualizer::baseUnit() const
{
    ProjectData* p = project();
    return p ? p->baseUnit() : schedule::Day;
}

int ScheduleVisualizer::currentViewType() const
{
    return view_ ? view_->viewType() : VisualizerView::BarChart;
}

// --- Scale ---------------------------------------------------------------

double ScheduleVisualizer::getDeviceUnitsPerBaseUnit(int viewType) const
{
    if (viewType == -1)
        viewType = currentViewType();
    if (viewType == VisualizerView::BarChart)
        return barChartScale_;
    if (viewType == VisualizerView::Network)
        return networkScale_;
    return kFullScale;
}

bool ScheduleVisualizer::setDeviceUnitsPerBaseUnit(double value, int viewType, bool keepUnchanged)
{
    if (value <= 0) {
        char text[96];
        std::snprintf(text, sizeof text,
                      "Attempt to set the device units per base unit to <= 0 (%f)", value);
        LOG(ERROR) << text;
        return false;
    }
    // Not a number would poison every position computed from it.
    if (value >= kScaleLimit || std::isnan(value))
        return false;
    if (viewType == -1)
        viewType = currentViewType();
    if (viewType == VisualizerView::BarChart)
        barChartScale_ = value;
    else if (viewType == VisualizerView::Network)
        networkScale_ = value;
    // The layout is marked even when the view type has no scale of its own and nothing was stored.
    if (!keepUnchanged) {
        if (LayoutData* l = layout())
            l->setModified(true);
    }
    return true;
}

double ScheduleVisualizer::scaleToFit(int width, const ptime& end) const
{
    // Counted from the chart start, so the offset takes its share of the width: an end 93 units
    // after the origin with offset 7 gives 100 units, and a width of 600 a scale of 6. Dividing as
    // double turns a zero count into a non-finite result, which setDeviceUnitsPerBaseUnit refuses.
    const int32_t n = schedule::unitsBetween(chartStart(), end, baseUnit());
    return width / static_cast<double>(n);
}

// --- Origin --------------------------------------------------------------

void ScheduleVisualizer::resetOrigin()
{
    ActivityManager* manager = activityManager();
    origin_ = manager ? manager->storedProjectStart() : ptime();
    offset_ = defaultOffset_;
    tables_.setCursor(origin_, offset_);
}

// The pair stays in force until the next setOrigin, resetOrigin, setView or clearCaches.
void ScheduleVisualizer::setOrigin(const ptime& origin, int32_t offset)
{
    origin_ = origin;
    offset_ = offset;
    tables_.setCursor(origin_, offset_);
}

void ScheduleVisualizer::clearCaches()
{
    // Cleared first, so that resetOrigin sets the cursor on emptied tables.
    tables_.clear();
    resetOrigin();
}

ptime ScheduleVisualizer::chartStart() const
{
    return origin_ - schedule::BaseSpan{offset_, baseUnit()};
}

// --- Conversions ---------------------------------------------------------

std::pair<ptime, int32_t> ScheduleVisualizer::resolve(const ptime& origin, int32_t offset) const
{
    // Both values must be the defaults. A real origin with offset -1 is taken literally and puts
    // that origin one unit before device x 0.
    if (origin.is_not_a_date_time() && offset == -1)
        return {origin_, offset_};
    return {origin, offset};
}

double ScheduleVisualizer::timeToDevice(const ptime& t, const ptime& origin, int32_t offset) const
{
    const auto [from, units] = resolve(origin, offset);
    const int32_t k = schedule::unitsBetween(from, t, baseUnit());
    // Added as 64-bit, since two 32-bit counts could overflow. With offset 7, a date 3 units after
    // the origin at scale 6 lies at 60.
    return getDeviceUnitsPerBaseUnit() * static_cast<double>(int64_t{units} + k);
}

int32_t ScheduleVisualizer::deviceToBaseUnits(double x, const ptime& origin, int32_t offset) const
{
    if (x < 0) {
        LOG(ERROR) << "Negative device units passed into dev to base unit conversion function.";
        // One unit before the chart start, a count that no valid x gives with the own origin: -8
        // for offset 7.
        return -offset_ - 1;
    }
    const auto [from, units] = resolve(origin, offset);
    const schedule::BaseUnit unit = baseUnit();
    // At scale 6 with offset 7, x 63 gives 10.5 - 7 = 3.5, so 3 units.
    const double n = std::trunc(x / getDeviceUnitsPerBaseUnit() - units);
    // Far beyond any schedule: keep the count representable.
    const int32_t count = static_cast<int32_t>(std::clamp(n, -2.0e9, 2.0e9));
    // An unset or infinite origin has no calendar position to count from, so the plain count is
    // the answer.
    if (from.is_special())
        return count;
    return schedule::unitsBetween(from, from + schedule::BaseSpan{count, unit}, unit);
}

ptime ScheduleVisualizer::deviceToTime(double x, const ptime& origin, int32_t offset) const
{
    // Tested before the conversion, which would log an error for a negative x.
    if (x < 0)
        return ptime();
    const int32_t c = deviceToBaseUnits(x, origin, offset);
    if (c < -offset_)
        return ptime();
    return origin_ + schedule::BaseSpan{c, baseUnit()};
}

std::pair<int, int> ScheduleVisualizer::getActivityPosition(const Activity* activity) const
{
    if (!activity)
        return {0, 0};
    Organization* organization = view_ ? view_->organization() : nullptr;
    int row = organization ? organization->rowOf(activity) : -1;
    if (row < 0) {
        LOG(ERROR) << "Couldn't find \"" << qrv::toUtf8(activity->getId())
                   << "\" vertical line number.";
        // Only the row falls back; the column is still worked out from the activity's dates.
        row = 0;
    }
    const bool atFinish = activity->getType() == Activity::FinishMilestone ||
                          activity->getType() == Activity::FinishFlag;
    const double x = timeToDevice(atFinish ? activity->currentLast() : activity->currentStart());
    // Whole scroll columns: x 100 at a column width of 15 gives column 6.
    return {row, static_cast<int>(std::trunc(x / scrollUnitWidth()))};
}

double ScheduleVisualizer::positionAt(int64_t index, const ptime& origin, int32_t offset) const
{
    const auto [from, units] = resolve(origin, offset);
    return tables_.positionAt(index, from, units, getDeviceUnitsPerBaseUnit());
}

double ScheduleVisualizer::spanLength(const ptime& start, const schedule::BaseSpan& span,
                                      const ptime& origin, int32_t offset) const
{
    const schedule::BaseUnit unit = baseUnit();
    const int32_t a = schedule::unitsBetween(origin_, start, unit);
    const int32_t b = schedule::unitsBetween(origin_, start + span, unit);
    // Before the chart start the tables answer a marker, not a place: a bar
    // that starts there (a printed range that starts after it, an activity
    // started before the project) would be measured from the marker. Every
    // unit is equally wide, so such a boundary lies that many units before
    // the chart start's.
    const int32_t units = resolve(origin, offset).second;
    auto boundary = [&](int32_t index) {
        // Units from the chart start to the boundary, negative when it lies before it.
        const int64_t beforeStart = int64_t{index} + units;
        if (beforeStart >= 0)
            return positionAt(index, origin, offset);
        return positionAt(-int64_t{units}, origin, offset) +
               static_cast<double>(beforeStart) * getDeviceUnitsPerBaseUnit();
    };
    // With offset 7 and scale 6, a span of 5 units starting 10 before the origin has its
    // boundaries at -10 and -5. The first lies 3 units before the chart start, so 18 to its left,
    // the second 2 units after it, so 12 to its right; the width is 30.
    return boundary(b) - boundary(a);
}

// --- Queue ---------------------------------------------------------------

int ScheduleVisualizer::flushRenderQueue(cairo_t* context)
{
    return queue_.flush(context);
}

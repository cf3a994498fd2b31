// The summary row of a rolled-up activity-code group: per compared
// storepoint, thin bars where any task of the group works, where work is
// completed and where critical tasks run, and a symbol on the date of each
// milestone and flag. Each category is gathered into a work mask; every run
// of set units becomes a bar, every set unit of a symbol mask a symbol.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include <glog/logging.h>

#include "calendar/calendar.h"
#include "calendar/timerange.h"
#include "calendar/workmask.h"
#include "chart/schedulevisualizer.h"
#include "layout/barstyle.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "organize/codevaluegroup.h"
#include "organize/rowsize.h"

using boost::posix_time::ptime;
using schedule::WorkMask;

namespace {

using StylePtr = std::shared_ptr<BarDrawingInfo>;

constexpr int32_t kTaskHeight = 10;
constexpr int32_t kThinHeight = 4;
constexpr int32_t kSymbolHeight = 10;

// Indexes into a band's vector of masks; MaskCount sizes that vector and so has to stay last. A
// milestone or flag goes into either the plain or the critical mask of its kind, whereas a
// critical task goes into both Tasks and CriticalTasks, its thin bar being drawn over the thick
// one.
enum Mask : std::size_t {
    Tasks,
    CriticalTasks,
    Completed,
    StartMilestones,
    CriticalStartMilestones,
    FinishMilestones,
    CriticalFinishMilestones,
    StartFlags,
    CriticalStartFlags,
    FinishFlags,
    CriticalFinishFlags,
    MaskCount
};

// Where one compared storepoint's band lies: bands are laneHeight apart, stacked downwards from
// groupTop.
struct Placement {
    double groupTop;  // the group's top plus its heading, truncated
    double laneHeight;
    std::size_t band;  // from 1
};

// The top edge that centres something `height` high in its band. For band 2, laneHeight 20,
// groupTop 100 and height 10 it is 1 * 20 + 100 + 10 - 5 = 125. The height is halved in whole
// units, and the fraction of the result is dropped.
int64_t topFor(const Placement& at, int32_t height)
{
    const double y = static_cast<double>(at.band - 1) * at.laneHeight + at.groupTop +
                     at.laneHeight * 0.5 - static_cast<double>(static_cast<uint32_t>(height) / 2);
    return static_cast<int64_t>(std::trunc(y));
}

// Counts from the mask's origin, so a unit's index gives the time at which it starts, and the
// index just past a run gives the time at which the run ends.
ptime unitsAfter(const WorkMask& mask, std::size_t units)
{
    return mask.origin() + schedule::BaseSpan{static_cast<int32_t>(units), mask.unit()};
}

// Scans the flags once and queues one bar for each unbroken run of set units. Flags 0 1 1 0 1 give
// the half-open runs [1, 3) and [4, 5), hence two bars.
void renderMaskBars(ScheduleVisualizer& v, cairo_t* context, const WorkMask& mask,
                    const BarDrawingInfo& style, int32_t height, const Placement& at)
{
    const auto& flags = mask.flags();
    const double y = static_cast<double>(topFor(at, height));
    std::size_t u = 0;
    while (u < flags.size()) {
        if (flags[u] == 0) {
            ++u;
            continue;
        }
        const std::size_t u0 = u;
        while (u < flags.size() && flags[u] != 0)
            ++u;
        const auto x0 = static_cast<int>(std::trunc(v.timeToDevice(unitsAfter(mask, u0))));
        const auto x1 = static_cast<int>(std::trunc(v.timeToDevice(unitsAfter(mask, u))));
        // Both end columns count: x0 = 40 and x1 = 55 give a width of 16. A run so short that both
        // ends fall in one column still gets a width of 1 and stays visible when the chart is
        // zoomed far out.
        v.queueActivityBar(context, x1 - x0 + 1, {static_cast<double>(x0), y}, style.bar,
                           ScheduleVisualizer::kSummaryBarLayer, height);
    }
}

// Neighbouring set units are not merged as they are for bars: each gets its own symbol, placed at
// the start of the unit. Activities that set the same unit share one symbol.
void renderMaskEndpoints(ScheduleVisualizer& v, cairo_t* context, const WorkMask& mask,
                         const BarEndpointInfo& endpoint, int32_t height, const Placement& at)
{
    const auto& flags = mask.flags();
    const auto y = static_cast<int>(topFor(at, height));
    for (std::size_t u = 0; u < flags.size(); ++u) {
        if (flags[u] == 0)
            continue;
        const auto x = static_cast<int>(std::trunc(v.timeToDevice(unitsAfter(mask, u))));
        v.queueActivityEndpoint(context, endpoint, wxRect(x, y, 1, height + 1), false);
    }
}

// The units of work from `start` to `finish` with the gaps between them
// filled; every unit when the activity has no calendar, as the schedule
// then runs in continuous time.
WorkMask workedUnits(const schedule::Calendar* calendar, const ptime& start, const ptime& finish,
                     schedule::BaseUnit unit)
{
    const schedule::TimeRange range(start, finish, unit);
    // The exception thrown for an overlong range is caught per activity in renderRolledUpGroup(),
    // so it does not stop the other members from being gathered.
    if (calendar == nullptr) {
        // The same bound a calendar's masks have.
        if (range.realUnits > schedule::Calendar::kMaxCachedSlots)
            throw std::length_error("summary range too long");
        // A negative count would turn into a huge size when cast to std::size_t; held at 0 it
        // gives an empty mask instead.
        return WorkMask(start, unit,
                        std::deque<uint8_t>(static_cast<std::size_t>(std::max(0, range.realUnits)),
                                            uint8_t{1}));
    }
    WorkMask mask = calendar->workMask(range);
    // Without this, renderMaskBars() would split a task at every non-working stretch, such as a
    // weekend, instead of drawing one bar from start to finish.
    mask.closeGaps();
    return mask;
}

// Works on a copy, so the style passed in keeps its colours for the activities that are not
// critical. A body that is present takes the critical colour but keeps its brush style; an absent
// one stays absent. With `bar` and `endpoints` both false the result is a plain copy, so callers
// can dereference it either way.
StylePtr withCriticalBodies(const BarDrawingInfo& style, const wxColour& critical, bool bar,
                            bool endpoints)
{
    auto copy = std::make_shared<BarDrawingInfo>(style);
    if (bar && copy->bar.body)
        copy->bar.body = BrushDescription{critical, copy->bar.body->style};
    if (endpoints) {
        for (BarEndpointInfo* end : {&copy->leftEndpoint, &copy->rightEndpoint}) {
            if (end->body)
                end->body = BrushDescription{critical, end->body->style};
        }
    }
    return copy;
}

}  // namespace

// Recolours the bar's body alone, and only while the layout has critical tasks switched on.
// Otherwise, or without a layout, the copy keeps the original colours.
std::shared_ptr<BarDrawingInfo> ScheduleVisualizer::criticalTaskBarStyle(
    const BarDrawingInfo& style) const
{
    const LayoutData* l = layout();
    const bool on = l && l->criticalTasks();
    return withCriticalBodies(style, l ? l->criticalColor() : wxColour(), on, false);
}

// The counterpart for milestones, which are drawn from a style's endpoints, so those are
// recoloured and the bar is left as it is. It follows the layout's separate setting for critical
// milestones.
std::shared_ptr<BarDrawingInfo> ScheduleVisualizer::criticalMilestoneStyle(
    const BarDrawingInfo& style) const
{
    const LayoutData* l = layout();
    const bool on = l && l->criticalMilestones();
    return withCriticalBodies(style, l ? l->criticalColor() : wxColour(), false, on);
}

// Flags have no setting of their own here: whenever there is a layout, their endpoints take its
// critical colour.
std::shared_ptr<BarDrawingInfo> ScheduleVisualizer::criticalFlagStyle(
    const BarDrawingInfo& style) const
{
    const LayoutData* l = layout();
    return withCriticalBodies(style, l ? l->criticalColor() : wxColour(), false, l != nullptr);
}

// Handles one comparison at a time: finds the group's first activity in that storepoint, gathers
// the members into masks, fetches the styles, then queues bars and symbols. Returns false when the
// group is not rolled up, has no members or there is no layout, and also when a storepoint lacks
// the first activity or a style is missing. In the last two cases the bands already queued for
// earlier comparisons stay queued.
bool ScheduleVisualizer::renderRolledUpGroup(cairo_t* context,
                                             const OrganizedActivityCodeValue& group, int viewportX,
                                             int viewportWidth)
{
    if (!group.rolledUp)
        return false;
    const LayoutData* l = layout();
    if (l == nullptr)
        return false;
    const ptime leftTime = deviceToTime(viewportX);
    // The sum is made in double, so it cannot overflow an int.
    const ptime rightTime = deviceToTime(static_cast<double>(viewportX) + viewportWidth);

    // These members serve for their ids. Dates, durations and types are read from the activity of
    // the same id in each compared storepoint, so the bands can differ.
    const std::vector<const Activity*> members = group.collectActivities();
    if (members.empty())
        return false;
    const LayoutData::Comparisons comparisons = l->comparisons();
    const double laneHeight = laneHeightOf(*l);
    const double groupTop = std::trunc(group.top + group.headingHeight);

    std::size_t band = 0;
    for (const Comparison& comparison : comparisons) {
        ++band;
        const ActivityManager* manager =
            comparison.storepoint ? comparison.storepoint->activityManager() : nullptr;
        // The first member sets the band's unit and the origin its masks start from, so the band
        // cannot be built without it. Any other member missing from the storepoint is merely
        // skipped.
        const Activity* first = manager && manager->hasActivity(members.front()->getId())
                                    ? manager->findActivity(members.front()->getId())
                                    : nullptr;
        if (first == nullptr)
            return false;

        // Every mask of a band is in the unit of the group's first activity;
        // the others' spans are measured in their own unit and laid out in
        // that one, so a group mixing units still draws.
        const schedule::BaseUnit unit = first->getBaseUnit();
        std::vector<WorkMask> masks(MaskCount, WorkMask(first->currentStart(), unit));
        for (const Activity* member : members) {
            const Activity* a = manager->hasActivity(member->getId())
                                    ? manager->findActivity(member->getId())
                                    : nullptr;
            if (a == nullptr)
                continue;
            // Leaves out members that lie wholly to the left or right of the viewport; one that
            // just touches an edge is kept, the comparisons being strict. A special time is no
            // usable bound, so that side then excludes nothing.
            if ((!leftTime.is_special() && a->currentFinish() < leftTime) ||
                (!rightTime.is_special() && a->currentStart() > rightTime))
                continue;
            const bool critical = l->isCritical(*a);
            try {
                switch (a->getType()) {
                    case Activity::Task: {
                        const auto calendar = manager->calendarOf(a);
                        const ptime start = a->currentStart();
                        // A finished task counts its whole duration at completion; for the others
                        // the count and unit are replaced below.
                        schedule::BaseSpan completed = a->atCompletionDuration();
                        if (!a->isFinished()) {
                            // Measured in the activity's own unit, not the band's, because the
                            // result is compared with its duration and remaining duration.
                            const schedule::TimeRange range(start, a->currentFinish(),
                                                            a->getBaseUnit());
                            const int32_t work =
                                calendar ? calendar->workDuration(range).count : range.realUnits;
                            // With a duration of 10, 8 units of work between the dates and 3
                            // remaining, min(10, 8) - 3 = 5 units are completed. If the remainder
                            // is as large as the smaller figure or larger, the count is zero or
                            // negative and no completed part is added.
                            completed.count =
                                std::min(a->duration().count, work) - a->remainingDuration().count;
                            completed.unit = a->getBaseUnit();
                        }
                        const WorkMask work =
                            workedUnits(calendar.get(), start, a->currentFinish(), unit);
                        masks[Tasks] |= work;
                        if (critical)
                            masks[CriticalTasks] |= work;
                        // The completed part is that much work from the
                        // start on the task's calendar, as its own bar
                        // counts it (days added as calendar days would end
                        // a week of work done across a weekend on the
                        // Friday), and ends inside the task's own dates,
                        // whatever an import says was worked.
                        if (completed.count > 0) {
                            const ptime worked = calendar
                                                     ? calendar->finishAfter(start, completed)
                                                     : start + completed;
                            // A special time cannot serve as an end, so the task's finish takes
                            // its place. Otherwise the earlier date wins: work computed to end on
                            // Monday for a task finishing on Friday stops at Friday.
                            masks[Completed] |= workedUnits(
                                calendar.get(), start,
                                worked.is_special() ? a->currentFinish()
                                                    : std::min(worked, a->currentFinish()),
                                unit);
                        }
                        break;
                    }
                    case Activity::StartMilestone:
                        // A mask of a single set unit at the activity's date. Start kinds are
                        // placed by the current start, finish kinds by the current finish.
                        masks[critical ? CriticalStartMilestones : StartMilestones] |=
                            WorkMask(a->currentStart(), unit, std::deque<uint8_t>{1});
                        break;
                    case Activity::FinishMilestone:
                        masks[critical ? CriticalFinishMilestones : FinishMilestones] |=
                            WorkMask(a->currentFinish(), unit, std::deque<uint8_t>{1});
                        break;
                    case Activity::StartFlag:
                        masks[critical ? CriticalStartFlags : StartFlags] |=
                            WorkMask(a->currentStart(), unit, std::deque<uint8_t>{1});
                        break;
                    case Activity::FinishFlag:
                        masks[critical ? CriticalFinishFlags : FinishFlags] |=
                            WorkMask(a->currentFinish(), unit, std::deque<uint8_t>{1});
                        break;
                    default:
                        break;  // hammocks do not add to the summary
                }
            } catch (const std::exception& e) {
                // One activity's calendar arithmetic failing leaves it out of
                // the summary rather than failing the paint.
                LOG(ERROR) << "Activity " << a->getId()
                           << " left out of its group's summary: " << e.what();
            }
        }

        StylePtr task, done, startMilestone, finishMilestone, startFlag, finishFlag;
        // A lookup that throws leaves its own pointer and those after it null, so the check below
        // covers a thrown error and a null result alike.
        try {
            task = l->bar("Bar Activity");
            done = l->bar("Completed Activity");
            startMilestone = l->bar("Start Milestone");
            finishMilestone = l->bar("Finish Milestone");
            startFlag = l->bar("Start Flag");
            finishFlag = l->bar("Finish Flag");
        } catch (const std::runtime_error&) {
        }
        // All six are required, even for categories whose masks stayed empty, because each is
        // dereferenced below.
        if (!task || !done || !startMilestone || !finishMilestone || !startFlag || !finishFlag) {
            LOG(ERROR) << "Unable to find needed bars";
            return false;
        }
        const StylePtr criticalTask = criticalTaskBarStyle(*task);
        const StylePtr criticalStartMilestone = criticalMilestoneStyle(*startMilestone);
        const StylePtr criticalFinishMilestone = criticalMilestoneStyle(*finishMilestone);
        const StylePtr criticalStartFlag = criticalFlagStyle(*startFlag);
        const StylePtr criticalFinishFlag = criticalFlagStyle(*finishFlag);

        const Placement at{groupTop, laneHeight, band};
        // The order matters, as the three sets of bars share one layer: critical parts cover the
        // task bars, and completed parts cover both. A thin bar's top lies 5 - 2 = 3 units below
        // the thick one's, so the task bar shows 3 units above and below it.
        renderMaskBars(*this, context, masks[Tasks], *task, kTaskHeight, at);
        renderMaskBars(*this, context, masks[CriticalTasks], *criticalTask, kThinHeight, at);
        renderMaskBars(*this, context, masks[Completed], *done, kThinHeight, at);
        // Start kinds take the style's left endpoint and finish kinds its right one. The pointers
        // reach into the styles held above, which must live until the loop ends. Each critical
        // kind follows its plain kind, so its symbols are queued later.
        const std::array<std::pair<Mask, const BarEndpointInfo*>, 8> symbols{{
            {StartMilestones, &startMilestone->leftEndpoint},
            {CriticalStartMilestones, &criticalStartMilestone->leftEndpoint},
            {FinishMilestones, &finishMilestone->rightEndpoint},
            {CriticalFinishMilestones, &criticalFinishMilestone->rightEndpoint},
            {StartFlags, &startFlag->leftEndpoint},
            {CriticalStartFlags, &criticalStartFlag->leftEndpoint},
            {FinishFlags, &finishFlag->rightEndpoint},
            {CriticalFinishFlags, &criticalFinishFlag->rightEndpoint},
        }};
        for (const auto& [mask, endpoint] : symbols)
            renderMaskEndpoints(*this, context, masks[mask], *endpoint, kSymbolHeight, at);
    }
    return true;
}

// The helpers through which the bar renderer queues bars, endpoint symbols
// and labels, and the texts of label fields.
#include <cmath>
#include <vector>

#include <glog/logging.h>

#include "calendar/calendar.h"
#include "chart/baroperations.h"
#include "chart/renderoperations.h"
#include "chart/schedulevisualizer.h"
#include "chart/textoperations.h"
#include "layout/barstyle.h"
#include "layout/currencytext.h"
#include "layout/fontdescription.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/milestoneday.h"
#include "model/storepoint.h"
#include "model/treeaccount.h"
#include "project/projectdata.h"
#include "projectfile/scheduletexts.h"
#include "render/textmeasure.h"

namespace {

// The light backing that keeps a label readable over lines and bars.
RenderBrush labelBacking()
{
    // Alpha 200 covers most of what lies beneath but still lets it show faintly.
    RenderBrush brush;
    brush.colour = {255, 255, 255, 200};
    brush.fills = true;
    return brush;
}

// Gives the bare count without a time unit; the cast matches the %d format.
wxString countText(const schedule::BaseSpan& span)
{
    return wxString::Format("%d", static_cast<int>(span.count));
}

}  // namespace

// Queues a rectangular bar at whole device units. Other shapes queue nothing and still return
// true, so the result does not tell whether a bar was queued. A height of -1 takes the bar's own
// height and a layer of -1 takes kBarLayer.
bool ScheduleVisualizer::queueActivityBar(cairo_t* context, int width, const wxRealPoint& position,
                                          const BarInfo& bar, int32_t layer, int32_t height)
{
    if (bar.shape != BarShape::Rectangle)
        return true;
    queue_.add<RO_ActivityBar>(context, bar, wholeDeviceUnits(position.x),
                               wholeDeviceUnits(position.y), width,
                               height == -1 ? bar.height : height, layer == -1 ? kBarLayer : layer);
    return true;
}

// The lowered flag changes only the layer; endpoint and target are passed on as given.
bool ScheduleVisualizer::queueActivityEndpoint(cairo_t* context, const BarEndpointInfo& endpoint,
                                               const wxRect& target, bool lowered)
{
    queue_.add<RO_ActivityEndpoint>(context, endpoint, target,
                                    lowered ? kLoweredEndpointLayer : kEndpointLayer);
    return true;
}

// Queues the text and a light rectangle for it on separate layers. False means the text was empty
// and neither was queued.
bool ScheduleVisualizer::queueBarLabel(cairo_t* context, const wxRealPoint& position,
                                       const BarTextInfo& label, const wxString& text)
{
    if (text.empty())
        return false;
    const wxFont font = makeWxFont(label.font);
    queue_.add<RO_Text>(context, position.x, position.y, text, kLabelLayer, label.colour, font);
    // Measuring with the font of the queued text makes the backing fit it. The overload without a
    // context serves callers that have none.
    const wxSize size =
        context ? quelb::measureText(text, font, context) : quelb::measureText(text, font);
    // The backing extends one unit beyond the text on each side: text of 40 by 12 at (100, 50)
    // gets a rectangle of 42 by 14 at (99, 49).
    queue_.add<RO_Rectangle>(context, position.x - 1, position.y - 1, size.x + 2.0, size.y + 2.0,
                             kLabelBackingLayer, RenderPen(), labelBacking());
    return true;
}

// Turns one label field into text. A field whose source is absent, such as a date without a
// project or a calendar without a manager, comes out as an empty string, which queueBarLabel
// declines to queue.
wxString ScheduleVisualizer::barText(BarLabelField field, const Activity* activity) const
{
    if (!activity)
        return wxString();
    const ProjectData* p = project();
    auto date = [p](const boost::posix_time::ptime& t) {
        return p ? p->formatDate(t) : wxString();
    };
    // A milestone's label names its day as the table does.
    const LayoutData* l = layout();
    const MilestoneDays days(l ? l->storepoint() : nullptr);
    switch (field) {
        case BarLabelField::None:
            return wxString();
        case BarLabelField::Id:
            return activity->getId();
        case BarLabelField::Description:
            return activity->getDescription();
        // The early fields read the activity's current dates and the late fields its late dates;
        // both finish fields go through last().
        case BarLabelField::EarlyStart:
            return date(days.start(*activity, activity->currentStart()));
        case BarLabelField::LateStart:
            return date(days.start(*activity, activity->lateStart()));
        case BarLabelField::EarlyFinish:
            return date(days.last(*activity, activity->currentLast()));
        case BarLabelField::LateFinish:
            return date(days.last(*activity, activity->lateLast()));
        case BarLabelField::ActivityType:
            return wxString::FromUTF8(activityTypeText(activity->getType()));
        case BarLabelField::BudgetedCost:
            return formatCurrency(activity->totalCost(), false);
        case BarLabelField::CostToDate:
            return formatCurrency(activity->billed(), false);
        case BarLabelField::Calendar: {
            const ActivityManager* manager = activityManager();
            const auto calendar = manager ? manager->calendarOf(activity) : nullptr;
            return calendar ? wxString::FromUTF8(calendar->getName()) : wxString();
        }
        case BarLabelField::CostAccount: {
            const ActivityManager* manager = activityManager();
            if (!manager)
                return wxString();
            // The activity holds only the account's id, so the list is fetched and searched on
            // each call. An id with no entry gives an empty string.
            std::vector<TreeAccount> accounts;
            manager->listCostAccounts(accounts);
            for (const TreeAccount& account : accounts) {
                if (account.id == activity->getCostAccount())
                    return account.description;
            }
            return wxString();
        }
        case BarLabelField::FreeFloat:
            return countText(activity->freeFloat());
        case BarLabelField::TotalFloat:
            return countText(activity->totalFloat());
        case BarLabelField::OriginalDuration:
            return countText(activity->duration());
        case BarLabelField::RemainingDuration:
            return countText(activity->remainingDuration());
        case BarLabelField::PercentComplete:
            // Two decimals and no percent sign: 42.5 gives 42.50.
            return wxString::Format("%.2f", activity->percentComplete());
    }
    // Each case above returns, so control gets here only for a value outside the listed fields.
    LOG(ERROR) << "Unknown bar text type";
    return wxString();
}

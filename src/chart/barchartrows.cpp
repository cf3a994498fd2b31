// One activity row of the bar chart: per compared storepoint a band with the
// activity's centre bar and endpoint symbols, and in the band of the
// layout's own storepoint the labels and the row's hit region.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include <glog/logging.h>
#include <wx/font.h>

#include "base/colourspace.h"
#include "calendar/calendar.h"
#include "chart/activityregions.h"
#include "chart/schedulevisualizer.h"
#include "chart/visualizerview.h"
#include "layout/barstyle.h"
#include "layout/fontdescription.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "organize/baritems.h"
#include "organize/rowsize.h"
#include "render/textmeasure.h"

namespace {

using StylePtr = std::shared_ptr<BarDrawingInfo>;

// Handle squares of the hit region.
constexpr int kHandleSize = 8;
// A centre label starts this far right of the bar's start.
constexpr int kCentreLabelIndent = 8;

// The row being drawn: the organization's item with, for the layout's own
// storepoint, the style this drawing uses in place of the stored one.
struct RowDrawing {
    // Held by reference, so a RowDrawing must not outlive the item it was made from.
    const OrganizedBarActivity& item;
    // Null when the item has no storepoint; the own band then draws neither bar nor symbols.
    StylePtr keyStyle;
    int64_t rowTop0;
    uint32_t rowHeight;
    // A whole-number share of the row: 41 units over two bands give 20 each, and the odd unit
    // stays empty at the bottom.
    uint32_t bandHeight;
    bool selected;
};

// Types whose labels on both sides are placed from the start date and the left symbol.
bool isStartType(const Activity& a)
{
    return a.getType() == Activity::StartMilestone || a.getType() == Activity::StartFlag;
}

// The counterpart for the finish: the left label too is placed from the finish date and the right
// symbol.
bool isFinishType(const Activity& a)
{
    return a.getType() == Activity::FinishMilestone || a.getType() == Activity::FinishFlag;
}

// The top of a shape `height` high centred in band k (from 1).
int64_t bandTop(const RowDrawing& row, std::size_t k, int32_t height)
{
    // For rowTop0 100, bands of 20, k = 2 and height 8 this is 100 + 40 - 4 - 10 = 126, so the
    // shape covers 126 to 134 around the band's centre at 130.
    return row.rowTop0 + static_cast<int64_t>(k) * row.bandHeight - height / 2 -
           static_cast<int64_t>(row.bandHeight / 2);
}

// Only the colour changes; the fill style of the body is kept.
BrushDescription recoloured(const BrushDescription& body, const wxColour& colour)
{
    return BrushDescription{colour, body.style};
}

// The body colour lightened in HSL space for a selected row.
wxColour lightened(const wxColour& colour)
{
    const qrv::ColourTriple hsl =
        qrv::rgbToHsl(colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0);
    // The step shrinks as the colour gets lighter: lightness 0 rises to 0.15, 0.5 to about 0.63,
    // and 1 stays at 1.
    const double l = std::min(1.0, hsl.c + 0.15 * (1.0 - hsl.c * hsl.c * hsl.c));
    const qrv::ColourTriple rgb = qrv::hslToRgb(hsl.a, hsl.b, l);
    auto channel = [](double v) {
        return static_cast<unsigned char>(std::clamp(static_cast<int>(v * 255.0), 0, 255));
    };
    return wxColour(channel(rgb.a), channel(rgb.b), channel(rgb.c), 255);
}

// A style without a body stays without one, so selection never adds a fill.
void lighten(std::optional<BrushDescription>& body)
{
    if (body)
        body = recoloured(*body, lightened(body->colour));
}

void embolden(BarTextInfo& label)
{
    label.font.weight = FontWeight::Bold;
}

// The activity and style of a comparison band; both null when the
// storepoint lacks the activity.
std::pair<const Activity*, StylePtr> bandEntry(const RowDrawing& row, const Comparison& c,
                                               const Storepoint* own)
{
    // The own storepoint takes the row's replaced style, so critical and selection colours show in
    // its band only; other bands use the style stored with their entry, which callers must test
    // for null as well.
    if (c.storepoint.get() == own)
        return {row.item.activity(), row.keyStyle};
    const OrganizedActivity::Entry* entry = row.item.entryIn(c.storepoint);
    if (entry == nullptr || entry->activity == nullptr)
        return {nullptr, nullptr};
    return {entry->activity, entry->barStyle};
}

// Together these place a label around the bar: the row decides its top and the column its left
// edge in renderLabel.
enum class LabelRow { Top, Middle, Bottom };
enum class LabelColumn { Left, Centre, Right };

// A label without a field counts as done and returns true. One that has a field but no activity,
// style or text returns false, which renderBarchartItem carries into its own result while it goes
// on drawing.
bool renderLabel(ScheduleVisualizer& v, cairo_t* context, const LayoutData& layout,
                 const RowDrawing& row, const BarTextInfo& label, LabelRow y, LabelColumn x)
{
    if (label.field == BarLabelField::None)
        return true;
    const Activity* a = row.item.activity();
    const BarDrawingInfo* style = row.keyStyle.get();
    if (a == nullptr || style == nullptr)
        return false;
    const wxString text = v.barText(label.field, a);
    if (text.empty())
        return false;
    // keyComparisonIndex counts from 1; i is the number of bands above the own one.
    const int64_t i = static_cast<int64_t>(layout.keyComparisonIndex()) - 1;
    const wxFont font = makeWxFont(label.font);
    // Measured with the drawing context when there is one, so that the extent fits the surface the
    // text is drawn on.
    const wxSize extent =
        context ? quelb::measureText(text, font, context) : quelb::measureText(text, font);
    const int64_t band = row.bandHeight;

    int64_t top = 0;
    // With rowTop0 100, bands of 20, i = 1 and text 12 high, Top gives 120, Middle 100 + 40 - 6 -
    // 10 = 124, and Bottom 128 plus the label offset.
    switch (y) {
        case LabelRow::Top:
            top = row.rowTop0 + i * band;
            break;
        case LabelRow::Middle:
            top = row.rowTop0 + (i + 1) * band - extent.y / 2 - band / 2;
            break;
        case LabelRow::Bottom:
            top = row.rowTop0 + (i + 1) * band + v.bottomLabelOffset() - extent.y;
            break;
    }

    double left = 0;
    switch (x) {
        case LabelColumn::Left: {
            // The text ends before the symbol: a start at 200, a symbol 10 wide, a gap of 4 and
            // text 30 wide put its left edge at 156. The symbol's full width is taken off although
            // only half of it reaches past the date.
            const bool finish = isFinishType(*a);
            const BarEndpointInfo& end = finish ? style->rightEndpoint : style->leftEndpoint;
            left = v.timeToDevice(finish ? a->currentFinish() : a->currentStart()) -
                   end.effectiveSize().x - v.labelGap() - extent.x;
            break;
        }
        case LabelColumn::Right: {
            // Mirrors the left column, but needs no text width because the label begins at this
            // edge.
            const bool start = isStartType(*a);
            const BarEndpointInfo& end = start ? style->leftEndpoint : style->rightEndpoint;
            left = v.timeToDevice(start ? a->currentStart() : a->currentFinish()) +
                   end.effectiveSize().x + v.labelGap();
            break;
        }
        case LabelColumn::Centre:
            left = v.timeToDevice(a->currentStart()) + kCentreLabelIndent;
            break;
    }
    return v.queueBarLabel(context, {left, static_cast<double>(top)}, label, text);
}

// Queues the symbols of one side for every band that has an activity and a style. The two sides
// are separate calls so that renderBarchartItem can queue the bars between them.
bool renderEndpoints(ScheduleVisualizer& v, cairo_t* context, const LayoutData& layout,
                     const RowDrawing& row, bool right)
{
    const Storepoint* own = layout.storepoint();
    std::size_t k = 0;
    for (const Comparison& c : layout.comparisons()) {
        // Counted before the skip below, so a storepoint that lacks the activity leaves its band
        // empty and the later bands keep their places.
        ++k;
        const auto [a, style] = bandEntry(row, c, own);
        if (a == nullptr || style == nullptr)
            continue;
        const BarEndpointInfo& end = right ? style->rightEndpoint : style->leftEndpoint;
        const wxSize size = end.effectiveSize();
        const double at = v.timeToDevice(right ? a->currentFinish() : a->currentStart());
        // The symbol is centred on the date: at 100.6 and 9 wide, the halved width is 4 and the
        // left edge becomes 96.
        const wxRect target(static_cast<int>(std::trunc(at - size.x / 2)),
                            static_cast<int>(bandTop(row, k, size.y)), size.x, size.y);
        // Set only for the right symbol of a start milestone or start flag in the own band.
        const bool lowered = right && c.storepoint.get() == own && isStartType(*a);
        v.queueActivityEndpoint(context, end, target, lowered);
    }
    return true;
}

// `t` moved into [first, last]; left as it is when either bound is unset.
boost::posix_time::ptime within(const boost::posix_time::ptime& t,
                                const boost::posix_time::ptime& first,
                                const boost::posix_time::ptime& last)
{
    if (t.is_special() || first.is_special() || last.is_special())
        return t;
    // For bounds 8:00 and 17:00, 19:00 becomes 17:00 and 6:00 becomes 8:00. A last before first
    // counts as first, so reversed dates give first rather than a time outside both.
    return std::max(first, std::min(t, std::max(first, last)));
}

// Cuts toward zero instead of rounding, so 12.9 becomes 12.
int truncatedWidth(double w)
{
    return static_cast<int>(std::trunc(w));
}

// Other storepoints get one undivided bar per band. The own band is split into completed and
// remaining work and registers the hit region when regions is given. Returns false only when the
// completed style cannot be had; bands queued before that stay queued and later ones are not
// reached.
bool renderBars(ScheduleVisualizer& v, cairo_t* context, MouseRegionList* regions,
                const LayoutData& layout, const RowDrawing& row)
{
    const Storepoint* own = layout.storepoint();
    std::size_t k = 0;
    for (const Comparison& c : layout.comparisons()) {
        ++k;
        const auto [a, style] = bandEntry(row, c, own);
        if (a == nullptr || style == nullptr)
            continue;
        const double start = v.timeToDevice(a->currentStart());
        const double finish = v.timeToDevice(a->currentFinish());
        if (c.storepoint.get() != own) {
            // The 1 added makes the bar include the unit at its finish: dates at 100 and 150 give
            // a width of 51.
            v.queueActivityBar(context, truncatedWidth(finish - start + 1),
                               {start, static_cast<double>(bandTop(row, k, style->bar.height))},
                               style->bar, ScheduleVisualizer::kCentreBarLayer);
            continue;
        }

        // The band of the own storepoint: the completed part, then the part
        // that remains, each by the activity's calendar.
        const ActivityManager* manager = own ? own->activityManager() : nullptr;
        // The calendar stays null without an own storepoint or manager, and the continuous times
        // computed below are then kept.
        const auto calendar = manager ? manager->calendarOf(a) : nullptr;
        const schedule::BaseSpan worked = a->workedDuration();
        const bool finished = a->isFinished();
        schedule::BaseSpan back = a->remainingDuration();
        // Negated so that adding the span to the finish counts backwards.
        back.count = -back.count;
        // Without a calendar the schedule ran in continuous time.
        boost::posix_time::ptime progress = a->currentStart() + worked;
        // Counted back from the finish, not on from progress, so the remaining part always ends at
        // the finish. In continuous time, day 1 to day 11 with 3 days worked and 5 remaining is
        // completed to day 4 and remaining from day 6, which leaves a gap between the parts.
        boost::posix_time::ptime remainingStart = a->currentFinish() + back;
        if (calendar) {
            progress = finished ? calendar->finishAfter(a->currentStart(), worked)
                                : calendar->addWork(a->currentStart(), worked);
            remainingStart = calendar->addWork(a->currentFinish(), back);
        }
        // Both parts stay within the activity's own dates: an imported
        // activity may carry more remaining (or worked) time than its dates
        // hold, and a start inside a working day is moved to the day's
        // start by the calendar.
        progress = within(progress, a->currentStart(), a->currentFinish());
        // Dates from day 1 to day 5 with 7 days remaining would start the bar on day -2; it is
        // moved to day 1 and the bar fills the whole span.
        remainingStart = within(remainingStart, a->currentStart(), a->currentFinish());

        // The style is looked up by name. A lookup that throws and one that returns null end in
        // the same error below.
        StylePtr completed;
        try {
            completed = layout.bar("Completed Activity");
        } catch (const std::runtime_error&) {
        }
        if (!completed) {
            LOG(ERROR) << "Could not find bars necessary for rendering";
            return false;
        }
        // The row's own style was already adapted by renderBarchartItem, but this one comes
        // straight from the layout and needs its own copy. Critical colours are not applied to it,
        // so completed work keeps its usual colour on a critical row.
        if (row.selected)
            completed = v.selectedBarStyle(*completed);

        // Without this test an activity not yet begun would show a completed stub one unit wide,
        // since the width has 1 added.
        if (worked.count > 0) {
            v.queueActivityBar(context, truncatedWidth(v.timeToDevice(progress) - start + 1),
                               {start, static_cast<double>(bandTop(row, k, completed->bar.height))},
                               completed->bar, ScheduleVisualizer::kCentreBarLayer);
        }
        if (!finished) {
            const double r = v.timeToDevice(remainingStart);
            // Starts one unit early and is one wider to match: r = 130 and finish = 150 give 129
            // with width 22, ending at 151 like a bar drawn from the start. The early unit
            // overlaps a completed part that ends at the same time, so no seam shows.
            v.queueActivityBar(context, truncatedWidth(finish - r + 2),
                               {r - 1, static_cast<double>(bandTop(row, k, style->bar.height))},
                               style->bar, ScheduleVisualizer::kCentreBarLayer);
        }

        if (regions) {
            const int32_t h = style->bar.height;
            // For rowTop0 100, a band of 20 and k = 1 this is 106, which centres the 8 unit square
            // on the band's middle at 110.
            const double handleY =
                static_cast<double>(row.rowTop0 + static_cast<int64_t>(k) * row.bandHeight -
                                    row.bandHeight / 2 - kHandleSize / 2);
            // One rectangle over the full dates, so the gap between completed and remaining work
            // also hits the activity. It takes the height of the row's style even when the
            // activity is finished.
            const MR_Rectangle bar(start, static_cast<double>(bandTop(row, k, h)),
                                   finish - start + 1, h, ScheduleVisualizer::kBarLayer);
            // Centred on the dates, so half of each handle reaches outside the bar, and a bar too
            // short to grab still has two handles.
            const MR_Rectangle startHandle(start - kHandleSize / 2, handleY, kHandleSize,
                                           kHandleSize, ScheduleVisualizer::kEndpointLayer);
            const MR_Rectangle finishHandle(finish - kHandleSize / 2, handleY, kHandleSize,
                                            kHandleSize, ScheduleVisualizer::kEndpointLayer);
            // The position passed here is the middle of the whole row, not of the band: a row at
            // 100 that is 40 high gives 120 whichever band k is.
            regions->add(std::make_unique<MR_BarchartActivity>(
                v.view(), a, start, static_cast<double>(row.rowTop0 + row.rowHeight / 2),
                startHandle, finishHandle, bar, ScheduleVisualizer::kBarLayer));
        }
    }
    return true;
}

}  // namespace

// Works on a copy, because the style passed in is shared with the organization and must keep its
// colours. Without a layout the copy is returned unchanged.
std::shared_ptr<BarDrawingInfo> ScheduleVisualizer::criticalBarStyle(const BarDrawingInfo& style,
                                                                     const Activity& activity) const
{
    auto copy = std::make_shared<BarDrawingInfo>(style);
    const LayoutData* l = layout();
    if (l == nullptr)
        return copy;
    const wxColour critical = l->criticalColor();
    // Only plain tasks get a critical centre bar; other types can show it only on their endpoints.
    if (copy->bar.body && activity.getType() == Activity::Task)
        copy->bar.body = recoloured(*copy->bar.body, critical);
    // Milestones and all other types follow separate layout settings for their endpoints.
    const bool milestone = Activity::isMilestone(activity.getType());
    if (milestone ? l->criticalMilestones() : l->criticalEndpoints()) {
        for (BarEndpointInfo* end : {&copy->leftEndpoint, &copy->rightEndpoint}) {
            if (end->body)
                end->body = recoloured(*end->body, critical);
        }
    }
    return copy;
}

// Returns a copy with lighter bodies and bold labels. The bold weight is set before renderLabel
// measures the text, so labels are placed by their bold width.
std::shared_ptr<BarDrawingInfo> ScheduleVisualizer::selectedBarStyle(
    const BarDrawingInfo& style) const
{
    auto copy = std::make_shared<BarDrawingInfo>(style);
    lighten(copy->bar.body);
    lighten(copy->leftEndpoint.body);
    lighten(copy->rightEndpoint.body);
    for (BarTextInfo* label : {&copy->topLeftText, &copy->topCenterText, &copy->topRightText,
                               &copy->middleLeftText, &copy->middleRightText, &copy->bottomLeftText,
                               &copy->bottomCenterText, &copy->bottomRightText})
        embolden(*label);
    return copy;
}

// Settles the style first, then the row's geometry, then queues labels, symbols and bars. Returns
// false when there is no layout or nothing to compare, or when some part failed; a failed part
// does not stop the others.
bool ScheduleVisualizer::renderBarchartItem(cairo_t* context, MouseRegionList* regions,
                                            const OrganizedBarActivity& item,
                                            const Organization& /*organization*/,
                                            bool highlightSelection)
{
    const LayoutData* l = layout();
    // A count of zero has to leave here, since the band height below divides by it.
    if (l == nullptr || l->comparisonCount() == 0)
        return false;
    const Activity* a = item.activity();

    StylePtr style = item.storepoint() ? item.barStyle() : nullptr;
    // Critical colours come before selection because lightening works on the colours it finds; the
    // other way round the critical colour would overwrite the lightened one.
    if (style && a && l->criticalTasks() && l->isCritical(*a))
        style = criticalBarStyle(*style, *a);
    const bool selected = highlightSelection && a && view_ && view_->isSelected(a);
    if (style && selected)
        style = selectedBarStyle(*style);

    // A row inside a rolled-up group is placed in the group's summary row
    // and keeps no height of its own: it is drawn one ordinary row high.
    double height = item.height;
    // Two comparisons with a lane height of 20 give a row of 40.
    if (item.hidden && height <= 0)
        height = static_cast<double>(l->comparisonCount()) * laneHeightOf(*l);
    const auto rowHeight = static_cast<uint32_t>(static_cast<int64_t>(std::trunc(height)));
    RowDrawing row{item,
                   style,
                   static_cast<int64_t>(std::trunc(item.top)),
                   rowHeight,
                   rowHeight / static_cast<uint32_t>(l->comparisonCount()),
                   selected};

    const BarDrawingInfo* s = style.get();
    // Gives the label references below something to refer to when the row has no style.
    static const BarDrawingInfo kNoStyle;
    const BarDrawingInfo& labels = s ? *s : kNoStyle;
    bool ok = true;
    auto label = [&](const BarTextInfo& info, LabelRow y, LabelColumn x) {
        // The call stands left of && so that it runs even after an earlier failure; swapped, the
        // first failed label would suppress all later ones.
        ok = renderLabel(*this, context, *l, row, info, y, x) && ok;
    };
    // Rolled-up rows share the summary row, so they draw only symbols and bars, without labels.
    if (!item.hidden) {
        label(labels.topLeftText, LabelRow::Top, LabelColumn::Left);
        label(labels.topCenterText, LabelRow::Top, LabelColumn::Centre);
        label(labels.topRightText, LabelRow::Top, LabelColumn::Right);
        label(labels.middleLeftText, LabelRow::Middle, LabelColumn::Left);
    }
    ok = renderEndpoints(*this, context, *l, row, false) && ok;
    ok = renderBars(*this, context, regions, *l, row) && ok;
    ok = renderEndpoints(*this, context, *l, row, true) && ok;
    if (!item.hidden) {
        label(labels.middleRightText, LabelRow::Middle, LabelColumn::Right);
        label(labels.bottomLeftText, LabelRow::Bottom, LabelColumn::Left);
        label(labels.bottomCenterText, LabelRow::Bottom, LabelColumn::Centre);
        label(labels.bottomRightText, LabelRow::Bottom, LabelColumn::Right);
    }
    return ok;
}

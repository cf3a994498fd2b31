// The nodes of the network diagram: a small rounded box at the activity's
// start, a thin duration bar along its line with the completed part over
// it, and a box at its finish, the identifier turned upright in both boxes,
// the description flowed round the bar and the duration under it. Placed in
// time on the view's scale and on the activity's network line; unplaced
// nodes are stacked below the diagram, loose copies follow the pointer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include <glog/logging.h>

#include "calendar/calendar.h"
#include "chart/networknode.h"
#include "chart/networkregions.h"
#include "chart/networkscale.h"
#include "chart/nodeboxoperation.h"
#include "chart/renderoperations.h"
#include "chart/schedulevisualizer.h"
#include "chart/textoperations.h"
#include "chart/visualizerview.h"
#include "layout/drawingresources.h"
#include "layout/layoutdata.h"
#include "layout/nodedateoptions.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/milestoneday.h"
#include "model/storepoint.h"
#include "organize/networkitems.h"
#include "organize/networkorganization.h"
#include "project/projectdata.h"
#include "render/textmeasure.h"

using boost::posix_time::ptime;

namespace {

// The sizes every node of one paint shares.
struct NodeMetrics {
    // Stays 1.0 when there is no view.
    double zoom = 1.0;
    // The line height, the end-box width and its corner radius.
    int H = 1;
    int Q = 0;
    int r = 0;
    // The organization's line count and unplaced count, truncated.
    int L = 0;
    // Only compared with zero, to tell whether there is an unplaced area below the diagram.
    int U = 0;
};

// Gathers the sizes networkNodeGeometry works with. It measures text on every call, which is why
// renderNetworkItem tests a node's row first and comes here only when it needs box sizes.
NodeMetrics metricsOf(const ScheduleVisualizer& v, const LayoutData& layout, cairo_t* context)
{
    NodeMetrics m;
    const VisualizerView* view = v.view();
    m.zoom = view ? view->zoom(-1) : 1.0;
    m.H = networkLineHeightAt(layout.networkLineHeight(), m.zoom);
    // The font is measured at its plain size and the zoom is applied to the result, so the box
    // width follows the zoom itself and not the rounding of a zoomed font.
    const FontDescription node = layout.networkNodeFont();
    const int mg =
        quelb::measureText("Mg", networkFontAtPoints(node, node.points), context).GetHeight();
    // Letter height plus 5, zoomed and rounded to the nearest whole unit. A height of 15 gives 20
    // at zoom 1 and 30 at zoom 1.5; the radius is a third of that, so 20 gives 7.
    m.Q = static_cast<int>(std::trunc((mg + 5) * m.zoom + 0.5));
    m.r = static_cast<int>(std::trunc(m.Q / 3.0 + 0.5));
    // Without a project both counts stay 0.
    if (ProjectData* p = v.project()) {
        const NetworkOrganization& organization = p->networkOrganization();
        m.L = static_cast<int>(std::trunc(organization.lineCount()));
        m.U = static_cast<int>(std::trunc(organization.extraLines()));
    }
    return m;
}

// Darkens a colour for use as an outline: a channel of 51 at factor 0.5 becomes 25. The factor
// must lie between 0 and 1, because a larger one could push a channel past what an unsigned char
// holds. The result is opaque whatever the alpha of the input.
wxColour scaledColour(const wxColour& c, double factor)
{
    auto channel = [factor](unsigned char v) {
        return static_cast<unsigned char>(std::trunc(v * factor));
    };
    return wxColour(channel(c.Red()), channel(c.Green()), channel(c.Blue()), 255);
}

RenderPen solidPen(const wxColour& colour, int width)
{
    return RenderPen(PenDescription{colour, width, DrawStyle::Solid});
}

RenderBrush solidBrush(const wxColour& colour)
{
    return RenderBrush(BrushDescription{colour, DrawStyle::Solid});
}

void widen(RenderPen& pen)
{
    pen.width += 1;
}

// 63 of 255 lets about a quarter of the colour through.
void fade(RenderPen& pen)
{
    pen.colour.alpha = 63;
}

void fade(RenderBrush& brush)
{
    brush.colour.alpha = 63;
}

// Keeps the alpha, so text coloured from a faded pen is faded too.
wxColour colourOf(const RenderColour& c)
{
    return wxColour(c.red, c.green, c.blue, c.alpha);
}

bool isStartType(Activity::Type type)
{
    return type == Activity::StartMilestone || type == Activity::StartFlag;
}

// The row band of a node reaches the visible area or the box selection.
bool rowReaches(int64_t rowY, int H, const wxPoint& topLeft, const wxSize& size,
                const ScheduleVisualizer::SelectionBox& box)
{
    // A coarse test that saves measuring nodes far away. The band runs from half a line above the
    // centre to a whole line below it: with H 40 and a centre of 200, from 180 to 240. Since each
    // side may be met by either the view or the box, a row lying between the two also passes;
    // renderNetworkItem makes the exact test afterwards.
    const bool boxed = box.height > 0;
    const int64_t top = rowY - H / 2;
    const int64_t bottom = rowY + H;
    const bool belowTop = bottom >= topLeft.y || (boxed && bottom >= box.y);
    const bool aboveBottom =
        top <= int64_t{topLeft.y} + size.y || (boxed && top <= box.y + box.height);
    return belowTop && aboveBottom;
}

}  // namespace

// --- Tools -------------------------------------------------------------------

bool ScheduleVisualizer::networkNodePens(const OrganizedItem* item, bool interactive,
                                         NetworkNodeTools& tools) const
{
    // No item means the outline of an activity being drawn, which is accepted; an item of any
    // other kind than the two network ones is refused before the tools are touched.
    const int32_t kind = item ? item->kind() : -1;
    if (item && kind != OrganizedItemKind::NetworkActivity &&
        kind != OrganizedItemKind::LooseNetworkActivity)
        return false;
    const LayoutData* l = layout();
    const TableResources& shared =
        view_ ? view_->tableResources() : DrawingResources::builtIn().table;
    const NetworkStyle style = l ? l->networkStyle() : NetworkStyle();
    // This cast relies on the kind check above having let through only items that carry an
    // activity.
    const Activity* a = item ? static_cast<const OrganizedActivity*>(item)->activity() : nullptr;

    NetworkNodeTools t;
    t.startPen = RenderPen(shared.nodeBoxPen);
    t.startBrush = RenderBrush(shared.nodeBoxBrush);
    t.finishPen = RenderPen(shared.nodeFieldPen);
    t.finishBrush = RenderBrush(shared.nodeFieldBrush);
    t.progressPen = solidPen(scaledColour(style.completedDurationColour, 0.5), 1);
    t.progressBrush = solidBrush(style.completedDurationColour);
    // A hammock keeps the noncritical colours even when the layout counts it as critical.
    const bool critical =
        a && l && l->criticalTasks() && l->isCritical(*a) && a->getType() != Activity::Hammock;
    if (critical) {
        t.durationPen = solidPen(scaledColour(l->criticalColor(), 0.2), 1);
        t.durationBrush = solidBrush(l->criticalColor());
    } else {
        t.durationPen = solidPen(scaledColour(style.noncriticalDurationColour, 0.5), 1);
        t.durationBrush = solidBrush(style.noncriticalDurationColour);
    }
    // A milestone has no bar to show progress on. Its triangle is filled with the duration brush,
    // so once it is started or finished that brush takes the completed colour, replacing even the
    // critical one.
    if (a && Activity::isMilestone(a->getType()) && (a->isStarted() || a->isFinished()))
        t.durationBrush = t.progressBrush;

    // Decides between two looks. A drawn outline and the original of a loosened node are
    // translucent; a loose copy, and a selected node in an interactive paint, are emphasised.
    // Being loosened is tested first, so a selected node being moved fades instead of standing
    // out.
    bool emphasised = false;
    bool translucent = false;
    if (!item) {
        translucent = true;
    } else if (kind == OrganizedItemKind::NetworkActivity) {
        if (static_cast<const OrganizedNetworkActivity*>(item)->loosened)
            translucent = true;
        else if (interactive && view_ && a && view_->isSelected(a))
            emphasised = true;
    } else {
        emphasised = true;
    }
    // Both looks widen the pens by one; only the translucent one also fades pens and brushes.
    if (emphasised || translucent) {
        for (RenderPen* pen : {&t.startPen, &t.durationPen, &t.finishPen, &t.progressPen})
            widen(*pen);
    }
    if (translucent) {
        for (RenderPen* pen : {&t.startPen, &t.durationPen, &t.finishPen, &t.progressPen})
            fade(*pen);
        for (RenderBrush* brush :
             {&t.startBrush, &t.durationBrush, &t.finishBrush, &t.progressBrush})
            fade(*brush);
    }
    // Written only here, so a refused item leaves the caller's tools as they were.
    tools = t;
    return true;
}

// --- Geometry ----------------------------------------------------------------

bool ScheduleVisualizer::networkNodeGeometry(cairo_t* context, const OrganizedItem* item,
                                             const ptime& start, bool /*started*/,
                                             const ptime& finish, bool finished,
                                             const schedule::BaseSpan& progress, int line,
                                             int unplacedIndex, NetworkNodeInfo& info) const
{
    // Unlike networkNodePens, a missing item is treated as a placed network activity, so the drawn
    // outline takes the same path as a real node.
    const int32_t kind = item ? item->kind() : OrganizedItemKind::NetworkActivity;
    if (kind != OrganizedItemKind::NetworkActivity &&
        kind != OrganizedItemKind::LooseNetworkActivity)
        return false;
    // Lines from 1 up are placed and -1 stands for unplaced; 0 and anything below -1 have no row.
    if (kind == OrganizedItemKind::NetworkActivity && (line == 0 || line < -1))
        return false;
    const LayoutData* l = layout();
    if (!l)
        return false;
    const NodeMetrics m = metricsOf(*this, *l, context);
    const int H = m.H;
    const int Q = m.Q;
    const schedule::BaseUnit unit = baseUnit();
    // The span is counted in whole base units and then turned into a length. The added 1 makes the
    // bar cover the end position itself, so even a start equal to the finish adds a visible unit.
    const double len =
        spanLength(start, schedule::BaseSpan{schedule::unitsBetween(start, finish, unit), unit}) +
        1.0;
    // Two versions of three quarters of a line that differ by rounding: H 40 gives 30 for both,
    // but H 30 gives 23 here and 22 for boxHeight. All vertical centring uses v / 2, so boxes of
    // either height start at the same offset from the row.
    const int v = H - H / 4;
    const int boxHeight = static_cast<int>(std::trunc(0.75 * H));
    auto whole = [](double d) { return static_cast<int>(wholeDeviceUnits(d)); };

    // Works on a copy that starts from the caller's info, so the tools set beforehand survive, and
    // a failure above leaves info unchanged.
    NetworkNodeInfo g = info;
    if (kind == OrganizedItemKind::NetworkActivity) {
        const double xs = timeToDevice(start);
        const double xf = timeToDevice(finish);
        // Both boxes are centred on their dates, while the bar begins exactly at the start date
        // and so runs out from the middle of the start box.
        g.startX = whole(xs - Q / 2.0);
        g.finishX = whole(xf - Q / 2.0);
        g.barX = whole(xs);
        g.startWidth = g.finishWidth = Q;
        g.finishHeight = boxHeight;
        if (line >= 1) {
            g.rowY = whole(static_cast<double>(line) * H);
            g.startY = g.rowY - v / 2;
            g.startHeight = boxHeight;
            g.startLayer = NetworkLayer::PlacedStartBox;
        } else {
            // Index 0 comes two lines below the last one, which leaves an empty line between the
            // diagram and the unplaced nodes. With L 10 and H 40 it is at 480. renderNetworkItem
            // repeats this formula for its row test, so the two must change together.
            g.rowY = whole(static_cast<double>(m.L + 2 + unplacedIndex) * H);
            g.startY = whole(g.rowY - v / 2.0);
            g.startHeight = v;
            g.startLayer = NetworkLayer::UnplacedStartBox;
        }
        g.finishY = g.startY;
        g.barLayer = NetworkLayer::Bar;
        g.finishLayer = NetworkLayer::FinishBox;
    } else {
        const auto& loose = static_cast<const OrganizedLooseNetworkActivity&>(*item);
        const int px = whole(loose.x);
        const int py = std::max(whole(loose.y), 0);
        // The unplaced area counts from a little below line L + 1: with L 10 and H 40, from beyond
        // 445. Without unplaced nodes there is no such area and every y is treated as a line band.
        if (py > (m.L + 1) * H + 5 && m.U != 0) {
            // Among the unplaced nodes the copy is drawn where it is.
            g.rowY = py;
        } else {
            // Elsewhere its y is the top of a line band: the centre lies
            // half a line lower.
            const double fraction = static_cast<double>(static_cast<unsigned>(py) % H) / H;
            // A copy held at y 100 with H 40 gets its centre at 120.
            g.rowY = whole(py + std::trunc(fraction + H / 2));
        }
        // Reached when a y of 0 meets a line height of 1, where half a line is 0; the copy then
        // goes to the first line.
        if (g.rowY <= 0)
            g.rowY = H;
        g.startX = px - Q / 2;
        // Takes back the unit that was added to len, so the finish box is centred on the finish
        // position as it is for a placed node.
        g.finishX = whole(px + len - 1 - Q / 2);
        g.barX = px;
        g.startY = g.finishY = g.rowY - v / 2;
        g.startWidth = g.finishWidth = Q;
        g.startHeight = g.finishHeight = v;
        g.startLayer = NetworkLayer::LooseStartBox;
        g.barLayer = NetworkLayer::LooseBar;
        g.finishLayer = NetworkLayer::LooseFinishBox;
    }
    g.startRadius = g.finishRadius = m.r;
    // The bar is 6 high, 3 above and 3 below the centre line.
    g.barY = g.rowY - 3;
    g.barWidth = whole(len);
    g.barHeight = 6;
    // A finished activity fills the whole bar, including the added end unit, whatever progress was
    // passed in.
    g.progressWidth = finished ? g.barWidth : whole(spanLength(start, progress));
    info = g;
    return true;
}

// --- The item pass's entry ------------------------------------------------------

int ScheduleVisualizer::renderNetworkItem(cairo_t* context, MouseRegionList* regions,
                                          const OrganizedItem& item, bool interactive,
                                          const wxPoint& topLeft, const wxSize& size,
                                          const SelectionBox& box)
{
    const int32_t kind = item.kind();
    if (kind != OrganizedItemKind::NetworkActivity &&
        kind != OrganizedItemKind::LooseNetworkActivity)
        return 0;
    const auto* node = kind == OrganizedItemKind::NetworkActivity
                           ? static_cast<const OrganizedNetworkActivity*>(&item)
                           : nullptr;
    // An invisible node also gives up the lines to its successors, unlike one that merely lies
    // outside the view.
    if (node && !node->visible)
        return 0;
    const Activity* a = static_cast<const OrganizedActivity&>(item).activity();
    LayoutData* l = layout();
    ProjectData* p = project();
    if (!a || !l || !p)
        return 0;
    const double zoom = view_ ? view_->zoom(-1) : 1.0;
    const int H = networkLineHeightAt(l->networkLineHeight(), zoom);
    const NetworkOrganization& organization = p->networkOrganization();
    const int L = static_cast<int>(std::trunc(organization.lineCount()));

    // The row is worked out here without measuring text, by the same rules as in
    // networkNodeGeometry, and in 64 bits. For a loose copy the raw y is used, not the centre half
    // a line lower; the band in rowReaches extends a full line downwards and so still takes in the
    // shifted box.
    int64_t rowY = 0;
    if (node) {
        rowY = node->line >= 1 ? int64_t{node->line} * H : int64_t{node->unplacedIndex + L + 2} * H;
    } else {
        const double y = static_cast<const OrganizedLooseNetworkActivity&>(item).y;
        rowY = y > 0 ? static_cast<int64_t>(wholeDeviceUnits(y)) : 0;
    }

    bool drawn = false;
    // Zero also means not yet measured, which the loop over the successors tests below.
    int boxWidth = 0;
    int boxHeight = 0;
    if (rowReaches(rowY, H, topLeft, size, box)) {
        NetworkNodeInfo info;
        // Must come before the geometry call, which copies info together with its tools.
        networkNodePens(&item, interactive, info.tools);
        const bool finished = a->isFinished();
        schedule::BaseSpan progress{0, a->getBaseUnit()};
        // The work done so far: 10 at completion with 4 remaining gives 6. The counts are
        // subtracted directly and the result is read in the unit of the duration at completion.
        const int32_t done = a->atCompletionDuration().count - a->remainingDuration().count;
        if (!finished && done > 0) {
            const ActivityManager* schedule =
                l->storepoint() ? l->storepoint()->activityManager() : nullptr;
            const auto calendar = schedule ? schedule->calendarOf(a) : nullptr;
            if (calendar) {
                // The completed part ends where the calendar places that much work, so free days
                // in between lengthen it. Six days' work from a Monday on a Monday-to-Friday
                // calendar reach into the second week. Without a calendar, or with a special
                // result, the progress stays zero.
                const ptime reached =
                    calendar->addWork(a->currentStart(), {done, a->atCompletionDuration().unit});
                if (!reached.is_special())
                    progress = {
                        schedule::unitsBetween(a->currentStart(), reached, a->getBaseUnit()),
                        a->getBaseUnit()};
            }
        }
        networkNodeGeometry(context, &item, a->currentStart(), a->isStarted(), a->currentFinish(),
                            finished, progress, node ? node->line : 0,
                            node ? node->unplacedIndex : 0, info);
        boxWidth = info.startWidth;
        boxHeight = info.finishHeight;

        // The height is taken over all three parts, since the start and finish boxes can differ in
        // height and the bar has its own.
        const int top = std::min({info.startY, info.barY, info.finishY});
        const int bottom = std::max({info.startY + info.startHeight, info.barY + info.barHeight,
                                     info.finishY + info.finishHeight});
        // The row test was only vertical and generous; this one uses the real bounds on all four
        // sides. The sums are taken in 64 bits so that a far scroll position cannot overflow.
        const bool outside = info.finishX + info.finishWidth <= topLeft.x ||
                             info.startX >= int64_t{topLeft.x} + size.x || bottom < topLeft.y ||
                             top > int64_t{topLeft.y} + size.y;
        // A selection box may reach beyond the visible area. A node it overlaps is still passed to
        // renderNetworkNode, which also gives it a mouse region when a region list is present.
        const bool boxed = box.width > 0 || box.height > 0;
        const RegionRect spanned{static_cast<double>(info.startX), static_cast<double>(top),
                                 static_cast<double>(info.finishX - info.startX),
                                 static_cast<double>(bottom - top)};
        if (!outside || (boxed && spanned.overlaps({box.x, box.y, box.width, box.height}))) {
            // Filled in only for nodes that will be queued, so culled ones do not pay for reading
            // their texts.
            info.activity = a;
            info.description = a->getDescription();
            info.duration = a->atCompletionDuration();
            info.milestone = Activity::isMilestone(a->getType());
            info.hammock = a->getType() == Activity::Hammock;
            info.startType = isStartType(a->getType());
            info.selected = interactive && view_ && view_->isSelected(a);
            bool editsDescription = false;
            // The view returns the activity being edited and reports through the flag which of its
            // two texts the field covers; one of the two is then left out, not both.
            if (interactive && view_ && view_->inPlaceEditActivity(&editsDescription) == a) {
                info.descriptionEdited = editsDescription;
                info.durationEdited = !editsDescription;
            }
            renderNetworkNode(context, interactive, regions, info);
            drawn = true;
        }
    }

    // The lines leaving the node, whether or not the node itself shows.
    if (!node || !l->showRelationships() || node->successors.empty())
        return drawn ? 1 : 0;
    const bool nonDriving = l->showNonDrivingRelationships();
    const int64_t visibleTop = topLeft.y;
    const int64_t visibleBottom = int64_t{topLeft.y} + size.y;
    for (const NetworkSuccessor& entry : node->successors) {
        if (!entry.driving && !nonDriving)
            continue;
        if (!organization.itemOf(entry.successor))
            break;
        // An unplaced successor carries a line of 0 or less, counted downwards. With L 10, 0
        // becomes row 12 and -1 row 13, the rows the unplaced indexes 0 and 1 have.
        const int64_t successorRow = entry.line >= 1 ? entry.line : L - entry.line + 2;
        const int64_t successorY = successorRow * H;
        // Skipped only when both ends lie on the same side of the view. With one end above and the
        // other below, the line crosses the visible area although neither node shows.
        const bool bothAbove = rowY + H < visibleTop && successorY + H < visibleTop;
        const bool bothBelow = rowY - H / 2 > visibleBottom && successorY - H / 2 > visibleBottom;
        if (bothAbove || bothBelow)
            continue;
        if (boxWidth == 0) {
            // The node was culled by its row: its boxes are measured now.
            const NodeMetrics m = metricsOf(*this, *l, context);
            // The same sizes networkNodeGeometry gives a placed node, so a line meets its boxes
            // alike whether the node was drawn or culled. They are kept for the remaining
            // successors, so the measuring happens at most once for a node.
            boxWidth = m.Q;
            boxHeight = static_cast<int>(std::trunc(0.75 * H));
        }
        renderNetworkRelationship(context, *node, regions, entry, boxWidth, boxHeight, topLeft,
                                  size);
    }
    return drawn ? 1 : 0;
}

// --- Queueing one node ---------------------------------------------------------------

namespace {

// The date beside a box, placed by the options' alignment.
void queueNodeDate(RenderQueue& queue, cairo_t* context, const NodeDateOptions& options,
                   const wxString& text, const FontDescription& fallback, double zoom, int bx,
                   int by, int bw, int bh, int layer)
{
    // The date's own font wins; the fallback passed by renderNetworkNode is the node font. Either
    // is brought to the zoom before measuring, so the alignment below works in device units.
    const wxFont& font = networkFont(options.font ? *options.font : fallback, zoom);
    const wxSize s = quelb::measureText(text, font, context);
    const int w = s.GetWidth();
    const int h = s.GetHeight();
    int x = 0;
    int y = 0;
    // Above and below, the text is centred on the box with a gap of 2; at the sides it is centred
    // on the box's height with a gap of 4. For Top with bx 100, bw 20 and a text 50 wide, x is 100
    // + 10 - 25 = 85.
    switch (options.alignment) {
        case NodeDateOptions::Top:
            x = bx + bw / 2 - w / 2;
            y = by - h - 2;
            break;
        case NodeDateOptions::Right:
            x = bx + bw + 4;
            y = by + bh / 2 - h / 2;
            break;
        case NodeDateOptions::Bottom:
            x = bx + bw / 2 - w / 2;
            y = by + bh + 2;
            break;
        case NodeDateOptions::Left:
            x = bx - w - 4;
            y = by + bh / 2 - h / 2;
            break;
        default:
            break;
    }
    queue.add<RO_Text>(context, x, y, text, layer, options.foregroundColour(), font);
}

}  // namespace

// Queues a node whose geometry and tools are already in info, then adds its mouse region if there
// is a region list and an activity. It serves real nodes and the drawn outline alike: without an
// activity it leaves out the identifier, the dates and the milestone shapes. The layers in info
// decide what covers what, so the order in which the parts are queued matters little.
bool ScheduleVisualizer::renderNetworkNode(cairo_t* context, bool interactive,
                                           MouseRegionList* regions, const NetworkNodeInfo& info)
{
    const LayoutData* l = layout();
    const double zoom = view_ ? view_->zoom(-1) : 1.0;
    const int H = networkLineHeightAt(l ? l->networkLineHeight() : 40u, zoom);
    const NetworkStyle style = l ? l->networkStyle() : NetworkStyle();
    const wxFont& nodeFont = networkFont(style.nodeFont, zoom);
    FontDescription description = style.descriptionFont;
    // Set before the font is fetched, so the measurements below already allow for the wider bold
    // letters.
    if (info.selected && interactive)
        description.weight = FontWeight::Bold;
    const wxFont& descriptionFont = networkFont(description, zoom);
    const NetworkNodeTools& t = info.tools;
    // Taken from the start box's pen, so the texts of a translucent node fade along with its
    // outline.
    const wxColour textColour = colourOf(t.startPen.colour);
    const Activity* a = info.activity;
    const wxString id = a ? a->getId() : wxString();
    const int Q = info.startWidth;
    const int boxHeight = info.startHeight;
    const bool startMilestone = a && a->getType() == Activity::StartMilestone;
    const bool finishMilestone = a && a->getType() == Activity::FinishMilestone;
    const wxSize idSize = id.empty() ? wxSize() : quelb::measureText(id, nodeFont, context);

    // The identifier stands upright in a box, its middle on the row.
    auto identifier = [&](int boxX, int layer) {
        if (id.empty())
            return;
        // Turning the text swaps its sides: its height counts across the box and its width along
        // the row. With boxX 100, Q 20 and a text 12 high the anchor is at 116; with a row of 120
        // and a text 30 wide it is at 135.
        queue_.add<RO_RotatedText>(context, boxX + Q / 2 + idSize.GetHeight() / 2,
                                   info.rowY + idSize.GetWidth() / 2, 270.0, id, layer, textColour,
                                   nodeFont);
    };
    // A triangle pointing down, its upper edge reaching 7 units past the box on the left and 6
    // past Q on the right, its tip near the bottom of the box. Callers pass the box's layer plus
    // one, so the box and its identifier cover the middle and the corners stick out.
    auto triangle = [&](int boxX, int boxY, int layer, const RenderPen& outline) {
        queue_.add<RO_Triangle>(context, boxX - 7, boxY - 1, boxX + Q + 6, boxY - 1, boxX + Q / 2,
                                boxY + boxHeight - 3, layer, outline, t.durationBrush);
    };

    if (startMilestone)
        triangle(info.startX, info.startY, info.startLayer + 1, t.startPen);
    // Only a finish milestone goes without its start box, just as only a start milestone goes
    // without its finish box further down.
    if (!finishMilestone) {
        queue_.add<RO_NodeBox>(context, info.startX, info.startY, info.startWidth, info.startHeight,
                               info.startRadius, info.startLayer, t.startPen, t.startBrush);
        identifier(info.startX, info.startLayer);
        if (a && l) {
            // The date's layer is one below the box's, so the date stays readable where the two
            // touch.
            const NodeDateOptions options = l->startNodeDateOptions(a);
            if (options.shown)
                queueNodeDate(queue_, context, options,
                              l->getDateFormat().formatDate(
                                  MilestoneDays(l->storepoint()).start(*a, a->currentStart())),
                              style.nodeFont, zoom, info.startX, info.startY, info.startWidth,
                              info.startHeight, info.startLayer - 1);
        }
    }

    // The bars.
    if (info.hammock) {
        // A hammock's bar is as tall as the straight part of the box sides, between the rounded
        // corners: a box 30 high with radius 7 gives 16.
        queue_.add<RO_Rectangle>(context, info.barX, info.startY + info.startRadius, info.barWidth,
                                 boxHeight - 2 * info.startRadius, info.barLayer, t.durationPen,
                                 t.durationBrush);
        // The progress lies inside the bar and gives way to its outline: a pen of width 1 leaves 5
        // units, the widened pen of an emphasised node 4.
        if (info.progressWidth > 0)
            queue_.add<RO_Rectangle>(context, info.barX, info.barY + 1, info.progressWidth,
                                     6 - std::max(t.durationPen.width, 0), info.barLayer - 1,
                                     t.progressPen, t.progressBrush);
    } else if (!info.milestone) {
        queue_.add<RO_Rectangle>(context, info.barX, info.barY, info.barWidth, 6, info.barLayer,
                                 t.durationPen, t.durationBrush);
        if (info.progressWidth > 0)
            queue_.add<RO_Rectangle>(context, info.barX, info.barY, info.progressWidth, 6,
                                     info.barLayer - 1, t.progressPen, t.progressBrush);
    }

    // The description and the duration, once a line is tall enough.
    if (H > 15) {
        const wxString duration = wxString::Format("(%d)", info.duration.count);
        const wxSize ds = quelb::measureText(duration, descriptionFont, context);
        const double dw = ds.GetWidth();
        const int dh = ds.GetHeight();
        // An empty description counts as 0 high and is never measured.
        const int th =
            info.description.empty()
                ? 0
                : quelb::measureText(info.description, descriptionFont, context).GetHeight();
        const int sx = info.startX;
        const int sy = info.startY;
        const int fx = info.finishX;
        const int bw = info.barWidth;
        const int by = info.barY;
        std::vector<wxRect> rects;
        // The room beside the duration text, from the right edge of the start box to the bar's
        // end. The factor 1.02 leaves a little air after the text. With bw 200, Q 20 and dw 30 it
        // is 180 - 30.6 - 3 = 146.4.
        const double s = (bw - Q) - 1.02 * dw - 3.0;
        if (info.milestone) {
            // A milestone has no bar to limit its description, so the text gets a very wide
            // rectangle to the right of the box, centred on the row.
            rects.emplace_back(sx + Q + 3, info.rowY + 1 - th / 2, 1000, 15);
        } else if (info.hammock) {
            if (s > 1.0)
                rects.emplace_back(
                    static_cast<int>(std::trunc(sx + Q + 3 + 1.02 * dw)), info.rowY - 1 - th / 2,
                    static_cast<int>(std::trunc(bw - Q - 1.02 * dw - 3)), by - sy + 5);
        } else {
            // The finish box starts about bw - 1 after the start box, so the rectangle above the
            // bar is about bw - Q - 6 wide; the test keeps that above zero. What does not fit
            // there has the second rectangle, under the bar and to the right of the duration.
            if (bw - Q > 6)
                rects.emplace_back(sx + Q + 3, by - th - 3, fx - sx - Q - 5, th + 4);
            // This rectangle is s - 2 wide, so the test leaves it more than 3 units and spares the
            // text a uselessly narrow column.
            if (s > 5.0)
                rects.emplace_back(static_cast<int>(std::trunc(sx + Q + 5 + 1.02 * dw)), by + 6,
                                   static_cast<int>(std::trunc(bw - Q - 1.02 * dw - 5)),
                                   by - sy + 5);
        }
        if (!rects.empty() && !info.description.empty() && !info.descriptionEdited)
            queue_.add<RO_RegionsText>(context, info.description, rects, NetworkLayer::Text,
                                       textColour, descriptionFont);
        // A milestone shows no duration. A hammock's is centred on the row, inside its tall bar;
        // any other starts 3 below the row, at the lower edge of the thin bar. Both are clipped in
        // width so that they do not run on past the finish.
        if (!info.milestone && !info.durationEdited) {
            if (info.hammock)
                queue_.add<RO_ClippedText>(context, sx + Q + 3, info.rowY - 1 - dh / 2, bw - Q,
                                           by - sy + 205, duration, NetworkLayer::Text, 0,
                                           textColour, descriptionFont, 0);
            else
                queue_.add<RO_ClippedText>(context, sx + Q + 3, info.rowY + 3, bw - 2 * (Q / 2),
                                           by - sy + 205, duration, NetworkLayer::Text, 0,
                                           textColour, descriptionFont, 0);
        }
    }

    if (finishMilestone)
        triangle(info.finishX, info.finishY, info.finishLayer + 1, t.finishPen);
    if (!startMilestone) {
        queue_.add<RO_NodeBox>(context, info.finishX, info.finishY, info.finishWidth,
                               info.finishHeight, info.finishRadius, info.finishLayer, t.finishPen,
                               t.finishBrush);
        identifier(info.finishX, info.finishLayer);
        if (a && l) {
            // The finish date is written from the activity's last day, not from the finish time
            // that places the box.
            const NodeDateOptions options = l->finishNodeDateOptions(a);
            if (options.shown)
                queueNodeDate(queue_, context, options,
                              l->getDateFormat().formatDate(
                                  MilestoneDays(l->storepoint()).last(*a, a->currentLast())),
                              style.nodeFont, zoom, info.finishX, info.finishY, info.finishWidth,
                              info.finishHeight, info.finishLayer - 1);
        }
    }

    // The drawn outline stops here: it has no activity and its caller passes no region list, so it
    // cannot be picked with the mouse.
    if (!regions || !a)
        return true;
    // Milestone handles are 3 units wider on each side, to take in part of the triangle that
    // sticks out past the box.
    const int m = info.milestone ? 3 : 0;
    // With fewer than about five units between the boxes, the handles would cover nearly all of
    // the bar. The body's layer then drops from 155 to 117 for a placed node, below both handles
    // at 122 and 124, so that a short activity can still be caught by its body. With Q 20 and a
    // start box at 100, a finish box at 125 is crowded and one at 126 is not.
    const bool crowded = info.startX + Q + 5 >= info.finishX;
    const int half = H / 2;
    MR_NetworkActivity::Parts parts;
    parts[MR_NetworkActivity::Body] =
        std::make_unique<MR_Rectangle>(info.barX, info.barY - 2, info.barWidth, info.barHeight + 4,
                                       crowded ? info.startLayer - 5 : info.barLayer);
    // The two handles share out the box layers by type. For a start milestone or start flag the
    // start handle gets the lower number, otherwise the finish handle does, which settles which
    // one is in front where they overlap.
    parts[MR_NetworkActivity::StartHandle] = std::make_unique<MR_RoundedRectangle>(
        info.startX - m, info.startY, Q + 2 * m, info.startHeight, info.startRadius,
        info.startType ? info.startLayer : info.finishLayer);
    parts[MR_NetworkActivity::FinishHandle] = std::make_unique<MR_RoundedRectangle>(
        info.finishX - m, info.finishY, Q + 2 * m, info.finishHeight, info.finishRadius,
        info.startType ? info.finishLayer : info.startLayer);
    // The description's area lies above the row, between the middles of the two boxes: with H 40
    // it begins 20 above the row and is 16 high, ending 4 above it. Its layer of 280 puts it
    // behind the body and the handles.
    parts[MR_NetworkActivity::Description] = std::make_unique<MR_Rectangle>(
        info.barX + Q / 2, info.rowY - half, info.barWidth - 2 * (Q / 2) - 2, half - 4, 280.0);
    // The duration's area below the row is at most 28 wide and never wider than the gap between
    // the boxes.
    parts[MR_NetworkActivity::SecondText] = std::make_unique<MR_Rectangle>(
        info.barX + Q / 2, info.rowY + 3, std::min(28, info.finishX - info.startX - Q), half - 3,
        280.0);
    regions->add(
        std::make_unique<MR_NetworkActivity>(view_, a, info.barX, info.rowY, parts, 150.0));
    return true;
}

// --- The outline of a drawn activity ------------------------------------------------

bool ScheduleVisualizer::renderNetworkActivityPreview(cairo_t* context)
{
    if (!view_)
        return false;
    const MouseFeedback feedback = view_->mouseFeedback();
    if (!feedback.networkActivity)
        return false;
    // Refers into the local copy of the feedback, which therefore has to live as long as drawn is
    // used.
    const NetworkActivityFeedback& drawn = *feedback.networkActivity;
    const LayoutData* l = layout();
    // Special dates have neither a position nor a length, so no outline can be laid out.
    if (!l || drawn.start.is_special() || drawn.finish.is_special())
        return false;
    NetworkNodeInfo info;
    networkNodePens(nullptr, false, info.tools);
    const schedule::BaseUnit unit = baseUnit();
    // The line is raised to 1 at least: networkNodeGeometry refuses 0, and would take -1 for an
    // unplaced node and put the outline below the diagram.
    if (!networkNodeGeometry(context, nullptr, drawn.start, false, drawn.finish, false,
                             schedule::BaseSpan{0, unit}, std::max(drawn.line, 1), 0, info))
        return false;
    const ActivityManager* schedule =
        l->storepoint() ? l->storepoint()->activityManager() : nullptr;
    if (schedule && schedule->getDefaultCalendar()) {
        // The end is rebuilt from whole base units, the way networkNodeGeometry measures the bar,
        // so the work is counted over the same stretch that is drawn. Without a default calendar
        // the duration keeps its initial zero.
        const ptime end =
            drawn.start +
            schedule::BaseSpan{schedule::unitsBetween(drawn.start, drawn.finish, unit), unit};
        try {
            info.duration = schedule->getDefaultCalendar()->workBetween(drawn.start, end, unit);
        } catch (const std::exception& e) {
            // A range too long to count shows no duration.
            LOG(WARNING) << "Drawn activity too long to count its work: " << e.what();
            info.duration = schedule::BaseSpan{0, unit};
        }
    }
    renderNetworkNode(context, false, nullptr, info);
    return true;
}

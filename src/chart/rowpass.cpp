// The first passes of a chart paint: the rows of the bar chart (and the
// summary rows of rolled-up groups) or the nodes of the network, then the
// bar chart's relationship lines. They only queue; the flush draws.
#include <cmath>
#include <cstdint>
#include <vector>

#include <wx/font.h>

#include "chart/mouseregions.h"
#include "chart/renderoperations.h"
#include "chart/schedulevisualizer.h"
#include "chart/textoperations.h"
#include "chart/visualizerview.h"
#include "layout/fontdescription.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "organize/baritems.h"
#include "organize/barorganization.h"
#include "organize/codevaluegroup.h"
#include "organize/networkorganization.h"
#include "project/projectdata.h"
#include "render/textmeasure.h"

namespace {

using CodeGroup = OrganizedActivityCodeValue;

// Without a view or a box selection the default box at y -1 with zero height comes back, so the
// passes can treat "no box" as a box that reaches no row and need no extra flag.
ScheduleVisualizer::SelectionBox selectionBoxOf(const VisualizerView* view)
{
    ScheduleVisualizer::SelectionBox box;
    if (view == nullptr)
        return box;
    const MouseFeedback feedback = view->mouseFeedback();
    if (feedback.boxSelection) {
        box.x = feedback.boxSelection->x;
        box.y = feedback.boxSelection->y;
        box.width = feedback.boxSelection->width;
        box.height = feedback.boxSelection->height;
    }
    return box;
}

}  // namespace

// The selection box is read once, so all items of a pass are tested against the same rectangle.
// Results of the single items are ignored: a row or node that queues nothing does not stop the
// rest, and the pass returns true on every path.
bool ScheduleVisualizer::renderItems(cairo_t* context, MouseRegionList& regions, int viewType,
                                     const wxPoint& topLeft, const wxSize& size,
                                     bool highlightSelection)
{
    ProjectData* p = project();
    if (p == nullptr)
        return true;
    const SelectionBox box = selectionBoxOf(view_);

    if (viewType == VisualizerView::BarChart) {
        const ActivityCodeBarOrganization& organization = p->barOrganization();
        const BarPaintIndex& index = organization.paintIndex();
        // Widened before adding, because a scroll position near the 32-bit limit plus the height
        // would overflow an int.
        const int64_t windowBottom = int64_t{topLeft.y} + size.y;
        const double boxBottom = box.y + box.height;
        // Chart positions are never negative: the reach tests compare as
        // unsigned, so the default box (y -1) never widens the rows drawn.
        const auto windowTop = static_cast<uint32_t>(topLeft.y);
        // The step through int64_t matters: converting a negative double straight to an unsigned
        // type is undefined. The default y of -1 becomes 4294967295 here, which loses every min
        // against the window top and which no ordinary row bottom reaches.
        const auto boxTop = static_cast<uint32_t>(static_cast<int64_t>(std::trunc(box.y)));
        // Only the upper edges are tested here; the loop's break handles the lower ones. Touching
        // counts: a row at 100 with height 20 reaches a window top of 120.
        const auto reaches = [&](int64_t top, int64_t height) {
            const auto bottom = static_cast<uint32_t>(top + height);
            return bottom >= windowTop || bottom >= boxTop;
        };
        // Rows that end above both the window and the box are passed over
        // unseen; the first row that may reach either is found by search.
        // (Odd geometry, a negative top or size, walks from the first.)
        const bool plain = topLeft.y >= 0 && size.y >= 0 && box.height >= 0;
        const std::vector<BarPaintIndex::DrawnRow>& rows = index.drawnRows();
        // The smaller of the two tops is searched for, since starting from the larger would skip
        // rows that only the other area reaches.
        std::size_t k = plain ? index.firstDrawnReaching(std::min(windowTop, boxTop)) : 0;
        for (; k < rows.size(); ++k) {
            const auto& [item, top, height] = rows[k];
            // Stopping here relies on the rows being ordered by their top. Both bottoms must be
            // passed: with a window over 0 to 500 and a box over 800 to 900, the walk goes on to
            // 900 and also draws the rows between them. Without a box its bottom is -1 and the
            // window alone decides.
            if (top > windowBottom && static_cast<double>(top) > boxBottom)
                break;
            if (!reaches(top, height))
                continue;
            // The cast in the other branch is unchecked, so every drawn row that is not a bar
            // activity has to be a code group.
            if (item->kind() == OrganizedItemKind::BarActivity)
                renderItem(context, &regions, *item, organization, highlightSelection, topLeft,
                           size, box);
            else
                renderRolledUpGroup(context, static_cast<const CodeGroup&>(*item), topLeft.x,
                                    size.x);
        }
        return true;
    }

    if (viewType != VisualizerView::Network)
        return true;
    const NetworkOrganization& organization = p->networkOrganization();
    LayoutData* l = layout();
    const double zoom = view_ ? view_->zoom(viewType) : 1.0;
    const uint32_t lineHeight = l ? l->networkLineHeight() : 40u;
    // Truncated to whole device units: a line height of 40 at zoom 0.33 gives 13.
    const auto h = static_cast<int64_t>(std::trunc(lineHeight * zoom));
    if (std::trunc(organization.extraLines()) >= 1.0) {
        // The band starts one line below the counted lines, plus a gap of 5: with 3 lines of
        // height 40, y is 4 * 40 + 5 = 165.
        const int64_t y = (static_cast<int64_t>(std::trunc(organization.lineCount())) + 1) * h + 5;
        PenDescription none;
        none.style = DrawStyle::Transparent;
        // The band fills the visible width and ends at the bottom edge of the visible area:
        // scrolled to 100 with a height of 600 and y 165, it is 535 high.
        queue_.add<RO_Rectangle>(
            context, topLeft.x, y, size.x, topLeft.y + size.y - y, kUnassignedBandLayer,
            RenderPen(none),
            RenderBrush(BrushDescription{wxColour(245, 250, 255), DrawStyle::Solid}));
        queue_.add<RO_Line>(
            context, topLeft.x, y, topLeft.x + size.x, y, kUnassignedLineLayer,
            RenderPen(PenDescription{wxColour(140, 160, 200), 1, DrawStyle::Solid}));
        FontDescription face;
        face.face = "Arial";
        face.points = 12;
        face.weight = FontWeight::Bold;
        const wxFont font = makeWxFont(face);
        const wxString text = "Line numbers unassigned";
        // Measured on the drawing context when there is one; a null context uses the measurement
        // that needs none.
        const int w =
            (context ? quelb::measureText(text, font, context) : quelb::measureText(text, font))
                .GetWidth();
        // Centred in the visible area, not in the diagram, so the label stays in the middle while
        // scrolling sideways: a width of 800 and a text of 200 put it 300 from the left edge.
        queue_.add<RO_Text>(context, size.x / 2 - w / 2 + topLeft.x, y, text, kUnassignedLineLayer,
                            wxColour(100, 120, 160), font);
    }
    // Nodes are not culled here, because a node outside the visible area can still have
    // relationship lines that cross it; renderNetworkItem does its own culling.
    for (const auto& item : organization.items()) {
        const int32_t kind = item->kind();
        if (kind == OrganizedItemKind::NetworkActivity ||
            kind == OrganizedItemKind::LooseNetworkActivity)
            renderItem(context, &regions, *item, organization, highlightSelection, topLeft, size,
                       box);
    }
    renderNetworkActivityPreview(context);
    return true;
}

// Item kind and organization kind must both match before the item is cast or handed on. A bar row
// gets neither the visible area nor the box, since renderItems has already chosen the rows by
// height.
int ScheduleVisualizer::renderItem(cairo_t* context, MouseRegionList* regions,
                                   const OrganizedItem& item, const Organization& organization,
                                   bool highlightSelection, const wxPoint& topLeft,
                                   const wxSize& size, const SelectionBox& box)
{
    const int32_t kind = item.kind();
    if (kind == OrganizedItemKind::BarActivity &&
        organization.kind() == OrganizationKind::BarChart) {
        return renderBarchartItem(context, regions, static_cast<const OrganizedBarActivity&>(item),
                                  organization, highlightSelection)
                   ? 1
                   : 0;
    }
    if ((kind == OrganizedItemKind::NetworkActivity ||
         kind == OrganizedItemKind::LooseNetworkActivity) &&
        organization.kind() == OrganizationKind::Network) {
        return renderNetworkItem(context, regions, item, highlightSelection, topLeft, size, box);
    }
    return 0;
}

bool ScheduleVisualizer::renderBarchartRelationships(cairo_t* context, MouseRegionList& regions,
                                                     int viewType, const wxPoint& topLeft,
                                                     const wxSize& size)
{
    if (viewType != VisualizerView::BarChart)
        return true;
    ProjectData* p = project();
    LayoutData* l = layout();
    if (p == nullptr || l == nullptr || !l->showRelationships())
        return true;
    // Index 0 ends the pass before the key comparison is read.
    const std::size_t keyIndex = l->keyComparisonIndex();
    if (keyIndex == 0)
        return true;
    const Comparison& key = l->keyComparison();
    const std::size_t count = l->comparisonCount();
    const bool nonDriving = l->showNonDrivingRelationships();
    const double top = topLeft.y;
    const double bottom = static_cast<double>(int64_t{topLeft.y} + size.y);
    std::vector<const OrganizedBarRelationship*> lines;
    // This selects by height only; renderBarchartRelationship drops the lines that lie wholly to
    // one side.
    p->barOrganization().paintIndex().linesMeeting(top, bottom, lines);
    const ActivityManager* schedule = activityManager();
    for (const OrganizedBarRelationship* line : lines) {
        // Whether a relationship drives its successor follows the current
        // dates: it is asked only of the lines in view.
        const Relationship& r = line->relationship;
        // Judged on the predecessor's calendar. Without an activity manager no line counts as
        // driving, so nothing is drawn unless non-driving lines are shown.
        const bool driving =
            schedule != nullptr && r.isDriving(schedule->calendarOf(r.getPredecessor()));
        if (!driving && !nonDriving)
            continue;
        renderBarchartRelationship(context, *line, driving, key, keyIndex, count, &regions, topLeft,
                                   size);
    }
    return true;
}

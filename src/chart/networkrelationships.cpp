// One relationship line of the network diagram, drawn from its
// predecessor's node: the route of networkroute.h between the two linked
// ends, a filled arrowhead onto the successor's end box, a "Lag (%d)" label
// once the view is zoomed in past one half, and one hit region for the
// tooltip and the context menu.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "chart/activityregions.h"
#include "chart/networkroute.h"
#include "chart/networkscale.h"
#include "chart/renderoperations.h"
#include "chart/schedulevisualizer.h"
#include "chart/textoperations.h"
#include "chart/visualizerview.h"
#include "layout/drawingresources.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "organize/networkitems.h"
#include "organize/networkorganization.h"
#include "project/projectdata.h"
#include "render/textmeasure.h"

namespace {

// The label's font: small and fixed, whatever the zoom.
const wxFont& labelFont()
{
    FontDescription font;
    font.face = "Arial";
    font.points = 7;
    font.family = FontFamily::Modern;
    return networkFontAtPoints(font, font.points);
}

// Red, green and blue each 80 darker, held at 0.
wxColour darker(const RenderColour& c)
{
    // The subtraction is done in int, so the test against 80 is what stops a wrap: 200 gives 120
    // and 60 gives 0, where a plain 60 - 80 cast to unsigned char would give a bright 236.
    auto down = [](std::uint8_t v) { return static_cast<unsigned char>(v > 80 ? v - 80 : 0); };
    return wxColour(down(c.red), down(c.green), down(c.blue), 255);
}

}  // namespace

// Places both ends by row and date, drops the line if it can't be in view, picks pen and layer,
// then queues the route, arrowhead and label and registers the hit region. False means a missing
// object or a line outside the drawn area; true is also returned when both ends coincide and
// nothing is queued.
bool ScheduleVisualizer::renderNetworkRelationship(cairo_t* context,
                                                   const OrganizedNetworkActivity& node,
                                                   MouseRegionList* regions,
                                                   const NetworkSuccessor& entry, int boxWidth,
                                                   int boxHeight, const wxPoint& topLeft,
                                                   const wxSize& size)
{
    const LayoutData* l = layout();
    ProjectData* p = project();
    const Activity* predecessor = node.activity();
    const Activity* successor = entry.successor;
    if (!l || !p || !predecessor || !successor)
        return false;
    // Without a view the zoom counts as 1. Row height, arrowhead and label threshold all depend on
    // this one value, so they scale together.
    const double zoom = view_ ? view_->zoom(-1) : 1.0;
    const int H = networkLineHeightAt(l->networkLineHeight(), zoom);
    const int L = static_cast<int>(std::trunc(p->networkOrganization().lineCount()));

    // Activities without a line of their own go into rows past the last one: with L = 10 and an
    // unplacedIndex of 3 the row is 15.
    const int64_t predecessorRow = node.line >= 1 ? node.line : int64_t{L} + 2 + node.unplacedIndex;
    // The successor's entry carries such a place as a line of zero or less, so it is subtracted: L
    // = 10 and line -3 give 10 + 3 + 2 = 15, the same row as above. The two formulas must stay in
    // step, or lines would miss their nodes.
    const int64_t successorRow = entry.line >= 1 ? entry.line : int64_t{L} - entry.line + 2;
    const double y1 = static_cast<double>(static_cast<uint64_t>(predecessorRow * H));
    const double y2 = static_cast<double>(static_cast<uint64_t>(successorRow * H));
    const Relationship::Type type = entry.type;
    const bool fromStart =
        type == Relationship::StartToStart || type == Relationship::StartToFinish;
    const bool toStart = type == Relationship::StartToStart || type == Relationship::FinishToStart;
    const double x1 =
        timeToDevice(fromStart ? predecessor->currentStart() : predecessor->currentFinish());
    const double x2 =
        timeToDevice(toStart ? successor->currentStart() : successor->currentFinish());

    // Only the two ends are tested, strictly.
    const double ox = topLeft.x;
    const double oy = topLeft.y;
    const double right = ox + size.x;
    const double bottom = oy + size.y;
    // Both ends must lie beyond the same edge to drop the line. With a view from 100 to 500, ends
    // at 50 and 600 are kept, since the line crosses it.
    if ((x1 < ox && x2 < ox) || (right < x1 && right < x2) || (y1 < oy && y2 < oy) ||
        (bottom < y1 && bottom < y2))
        return false;

    // The pen: critical, driving, or the dotted one of the rest.
    const PenDescription& shared = view_ ? view_->tableResources().networkRelationshipPen
                                         : DrawingResources::builtIn().table.networkRelationshipPen;
    PenDescription pen = shared;
    int32_t layer = kRelationshipLayer;
    // Critical colouring needs the layout's option, a driving link and both activities critical. A
    // link between two critical activities that isn't driving falls through to the shared pen.
    if (l->criticalRelationships() && entry.driving && l->isCritical(predecessor) &&
        l->isCritical(successor)) {
        pen = PenDescription{l->criticalColor(), shared.width, DrawStyle::Solid};
        layer = kCriticalRelationshipLayer;
    } else if (entry.driving) {
        pen = PenDescription{shared.colour, shared.width, DrawStyle::Solid};
        layer = kDrivingRelationshipLayer;
    }
    const RenderPen linePen(pen);
    // Taken from the pen just chosen, so the arrowhead's outline and the label follow the critical
    // colour too.
    const wxColour dark = darker(linePen.colour);
    const RenderPen outline(PenDescription{dark, 1, DrawStyle::Solid});
    const RenderBrush fill(BrushDescription{pen.colour, DrawStyle::Solid});

    const int half = std::min(boxWidth, boxHeight) / 2;
    // Arrowhead length and half width, cut to whole units: 5 and 2 at zoom 1, 2 and 1 at zoom 0.5.
    const int a = static_cast<int>(std::trunc(5.0 * zoom));
    const int b = static_cast<int>(std::trunc(2.5 * zoom));

    // The lag alone decides the route, the zoom only whether the label shows, so the line keeps
    // its form when zooming across one half. A negative lag counts as well.
    const bool withLag = entry.lag.count != 0;
    const bool labelled = withLag && zoom > 0.5;
    wxString label;
    wxSize labelSize;
    if (labelled) {
        label = wxString::Format("Lag (%d)", entry.lag.count);
        labelSize = context ? quelb::measureText(label, labelFont(), context)
                            : quelb::measureText(label, labelFont());
    }

    const NetworkRoute route = routeNetworkRelationship(x1, y1, x2, y2, H, withLag);
    // Coinciding ends give no points; there is no arrowhead or hit region then either.
    if (route.points.empty())
        return true;
    std::vector<MR_Line> pieces;
    pieces.reserve(10);
    // Each pair of neighbouring points makes one piece. The longest routes have six points, so
    // five pieces, well within the reserve.
    for (std::size_t i = 1; i < route.points.size(); ++i) {
        const wxRealPoint& from = route.points[i - 1];
        const wxRealPoint& to = route.points[i];
        queue_.add<RO_Line>(context, from.x, from.y, to.x, to.y, layer, linePen);
        pieces.emplace_back(RegionPoint{from.x, from.y}, RegionPoint{to.x, to.y}, 180.0);
    }
    // The line runs on to the successor's own point (x2, y2), while the arrowhead's tip is set
    // back from it by half the smaller box side in both directions.
    const auto head = networkArrowhead(route.arrival, x2, y2, half, a, b);
    queue_.add<RO_Triangle>(context, head[0].x, head[0].y, head[1].x, head[1].y, head[2].x,
                            head[2].y, layer, outline, fill);
    // All pieces go into one region, so the whole bent line answers as a single relationship. The
    // pieces are moved away here and can't be used afterwards.
    if (regions)
        regions->add(std::make_unique<MR_Relationship>(predecessor, successor, type,
                                                       std::move(pieces), 180.0));
    if (labelled) {
        const wxRealPoint at =
            networkLabelPosition(route, x1, x2, y2, H, labelSize.GetWidth(), labelSize.GetHeight());
        queue_.add<RO_Text>(context, at.x, at.y, label, layer, dark, labelFont());
    }
    return true;
}

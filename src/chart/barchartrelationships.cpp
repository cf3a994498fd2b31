// One relationship line of the bar chart: orthogonal legs from the
// predecessor's bar end to the successor's, in the band of the layout's own
// storepoint, with a small arrowhead onto the successor's symbol.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "chart/activityregions.h"
#include "chart/renderoperations.h"
#include "chart/schedulevisualizer.h"
#include "chart/visualizerview.h"
#include "layout/barstyle.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "organize/baritems.h"

namespace {

// How one relationship is drawn: the pen for its legs, the brush that fills its arrowhead, and the
// layer shared by both and by the hit region.
struct LineStyle {
    PenDescription pen;
    BrushDescription brush;
    int32_t layer;
};

// Critical wins over driving, driving over plain. Without a layout only the critical look is ruled
// out.
LineStyle lineStyleOf(const LayoutData* layout, const PenDescription& relationshipPen,
                      const OrganizedBarRelationship& line, bool driving)
{
    const Activity* p = line.relationship.getPredecessor();
    const Activity* s = line.relationship.getSuccessor();
    // All four conditions must hold, so a link between two critical activities that does not drive
    // the successor still looks like an ordinary one.
    if (layout && layout->criticalRelationships() && driving && layout->isCritical(p) &&
        layout->isCritical(s)) {
        const wxColour critical = layout->criticalColor();
        return {PenDescription{critical, relationshipPen.width, DrawStyle::Solid},
                BrushDescription{critical, DrawStyle::Solid},
                ScheduleVisualizer::kCriticalRelationshipLayer};
    }
    // The brush is solid even when the pen is dashed, so the arrowhead is always filled.
    const BrushDescription brush{relationshipPen.colour, DrawStyle::Solid};
    if (driving) {
        return {PenDescription{relationshipPen.colour, relationshipPen.width, DrawStyle::Solid},
                brush, ScheduleVisualizer::kDrivingRelationshipLayer};
    }
    // Only a non-driving line keeps the dash style of the configured pen; the two cases above
    // force a solid one.
    return {relationshipPen, brush, ScheduleVisualizer::kRelationshipLayer};
}

// The arrowhead's outline: the line colour darkened by 80 per channel.
wxColour arrowOutline(const wxColour& colour)
{
    // 200 becomes 120 and 50 becomes 0; without the test 50 would wrap round to 226 in the cast.
    auto down = [](unsigned char c) { return static_cast<unsigned char>(c > 80 ? c - 80 : 0); };
    if (!colour.IsOk())
        return wxColour(0, 0, 0);
    return wxColour(down(colour.Red()), down(colour.Green()), down(colour.Blue()), 255);
}

}  // namespace

// Returns false when an activity is missing, there are no bands, or the line lies wholly left or
// right of the exposed area. Otherwise the arrowhead is queued and the result is true, even if no
// leg was needed.
bool ScheduleVisualizer::renderBarchartRelationship(cairo_t* context,
                                                    const OrganizedBarRelationship& line,
                                                    bool driving, const Comparison& /*key*/,
                                                    std::size_t keyIndex, std::size_t bandCount,
                                                    MouseRegionList* regions,
                                                    const wxPoint& topLeft, const wxSize& size)
{
    const Activity* predecessor = line.relationship.getPredecessor();
    const Activity* successor = line.relationship.getSuccessor();
    if (predecessor == nullptr || successor == nullptr || bandCount == 0)
        return false;

    // The flags choose the dates and so the x positions; the relationship type chooses the route
    // and the successor's symbol further down.
    const double x1 = timeToDevice(line.predecessorFromStart ? predecessor->currentStart()
                                                             : predecessor->currentFinish());
    const double x2 = timeToDevice(line.successorToStart ? successor->currentStart()
                                                         : successor->currentFinish());
    const double left = topLeft.x;
    // Widened before adding, so that a far scrolled origin plus the size cannot overflow an int.
    const double right = static_cast<double>(int64_t{topLeft.x} + size.x);
    const double top = topLeft.y;
    const double bottom = static_cast<double>(int64_t{topLeft.y} + size.y);
    if (right < std::min(x1, x2) || left > std::max(x1, x2))
        return false;

    // With a predecessor 40 high, two bands and keyIndex 2, band is 20, half 10 and off 20: the
    // line leaves at y1 + 30, the middle of the second band. keyIndex counts from 1.
    const auto band =
        static_cast<int64_t>(std::trunc(line.predecessorHeight / static_cast<double>(bandCount)));
    const int64_t half = band / 2;
    const int64_t off = (static_cast<int64_t>(keyIndex) - 1) * band;
    const double y1 = line.predecessorTop;
    const double y2 = line.successorTop;
    const double yA = y1 + static_cast<double>(half + off);
    const double yB = y2 + static_cast<double>(half + off);
    const double edgeBelow = y1 + static_cast<double>(band * static_cast<int64_t>(bandCount));
    const double edgeAbove = y1;

    static const PenDescription kDefaultPen;
    const PenDescription& relationshipPen = view_ ? view_->relationshipPen() : kDefaultPen;
    const LineStyle style = lineStyleOf(layout(), relationshipPen, line, driving);

    std::vector<MR_Line> pieces;
    // Each leg is queued and remembered together, so the hit region holds just the legs that are
    // drawn.
    auto leg = [&](double ax, double ay, double bx, double by) {
        queue_.add<RO_Line>(context, ax, ay, bx, by, style.layer, RenderPen(style.pen));
        pieces.emplace_back(RegionPoint{ax, ay}, RegionPoint{bx, by}, style.layer);
    };

    const int type = line.type;
    // One bend is enough when the line leaves the bar outwards: rightwards from a finish or
    // leftwards from a start. A finish at 100 with a successor at 60 would run back over the bar
    // and takes the three legs instead.
    const bool oneBend =
        (x1 <= x2 &&
         (type == Relationship::FinishToFinish || type == Relationship::FinishToStart)) ||
        (x1 > x2 && (type == Relationship::StartToFinish || type == Relationship::StartToStart));
    if (oneBend) {
        if (bottom >= y1 && top <= y1 + static_cast<double>(band))
            leg(x1, yA, x2, yA);
        if (right >= x2 - 2 && left <= x2 + 4 && bottom >= std::min(y1, y2) &&
            top <= std::max(y1, y2))
            leg(x2, yA, x2, yB);
    } else {
        // Around the predecessor's row, so the line does not cross its bar.
        const double edge = y2 > y1 ? edgeBelow : edgeAbove;
        // With y1 at 100, height 40 and two bands, the middle leg runs at 140 for a successor
        // below and at 100 for one above or in the same row.
        leg(x1, yA, x1, edge);
        leg(x1, edge, x2, edge);
        leg(x2, edge, x2, yB);
    }
    // The pieces are moved into the region, so nothing may read them after this.
    if (!pieces.empty() && regions) {
        regions->add(std::make_unique<MR_Relationship>(predecessor, successor, type,
                                                       std::move(pieces), style.layer));
    }

    // The arrowhead touches the successor's symbol, or its centre bar when
    // that end has none.
    int32_t h = 0;
    if (line.barStyle) {
        const bool leftEnd =
            type == Relationship::StartToStart || type == Relationship::FinishToStart;
        const BarEndpointInfo& end =
            leftEnd ? line.barStyle->leftEndpoint : line.barStyle->rightEndpoint;
        // h stays 0 without a bar style, and the tip then points at the middle of the band.
        h = end.fillKind != BarFillKind::None ? end.height : line.barStyle->bar.height;
    }
    const int64_t hh = h / 2;
    const PenDescription outline{arrowOutline(style.pen.colour), 1, DrawStyle::Solid};
    double tipY = 0;
    double baseY = 0;
    // From above the arrow points down: y2 = 200, half 10, hh 6 and off 0 put the tip at 204 and
    // the base at 199. From below it points up, with the tip at 215 and the base at 220.
    if (y2 >= y1) {
        tipY = y2 + static_cast<double>(half - hh + off);
        baseY = y2 - 5 + static_cast<double>(half - hh + off);
    } else {
        tipY = y2 - 1 + static_cast<double>(half + hh + off);
        baseY = y2 + 4 + static_cast<double>(half + hh + off);
    }
    queue_.add<RO_Triangle>(context, x2, tipY, x2 - 3, baseY, x2 + 3, baseY, style.layer,
                            RenderPen(outline), RenderBrush(style.brush));
    return true;
}

/*
 * Computes the geometry of a relationship line in the network: its corner points, its arrowhead
 * and the place of its lag label. It keeps no state and draws nothing. The route comes first, as
 * it settles the case number, the leg length k and the side of arrival; the arrowhead then needs
 * the arrival, and the label the case and k. The label must be given the same H and end points as
 * the route, or it will sit off the line. Device y grows downward, so a smaller y is a higher row.
 */
#include "chart/networkroute.h"

#include <cmath>

namespace {

// Half of v, cut toward zero.
int halfOf(double v)
{
    return static_cast<int>(std::trunc(v * 0.5));
}

}  // namespace

// Chooses by the successor's row (same, above, below), then by its side, then by whether there is
// room for the long form. Slanted pieces run at 45 degrees apart from rounding. With a lag, routes
// to another row take their long horizontal run beside the successor's row, where the label goes.
// Equal ends return no points.
NetworkRoute routeNetworkRelationship(double x1, double y1, double x2, double y2, int H,
                                      bool withLag)
{
    NetworkRoute route;
    // Integer half, so H = 21 gives 10; full - h is then 11, which is why slants between the two
    // offsets use both values on each axis.
    const double h = H >> 1;
    const double full = H;
    const double oneAndHalf = 1.5 * H;
    const double dx = std::fabs(x2 - x1);
    const double dy = std::fabs(y2 - y1);
    auto& p = route.points;
    // Adds both ends around the given corners. It appends, so it may run only once per route.
    auto path = [&](std::initializer_list<wxRealPoint> corners) {
        p.emplace_back(x1, y1);
        p.insert(p.end(), corners);
        p.emplace_back(x2, y2);
    };
    // The S of two 45-degree legs: horizontal middle when wider than tall.
    const auto sLeg = [&] { return (dy != 0 && dx / dy > 1) ? halfOf(dy) : halfOf(dx); };

    if (y2 == y1) {
        if (x2 == x1)
            return route;
        if (x2 > x1) {
            route.arrival = NetworkRoute::UpperLeft;
            // Two legs of h use up about one row height, so only a wider gap leaves a level run
            // between them. With H = 20, from x 100 to 200 the run goes from 110 to 190; a gap of
            // 15 gets a single peak at 107, 7 above the row.
            if (x1 + full < x2) {
                route.routeCase = 2;
                route.longForm = true;
                path({{x1 + h, y1 - h}, {x2 - h, y1 - h}});
            } else {
                route.routeCase = 3;
                route.k = halfOf(dx);
                path({{x1 + route.k, y1 - route.k}});
            }
        } else {
            route.arrival = NetworkRoute::LowerRight;
            if (x2 + full < x1) {
                route.routeCase = 4;
                route.longForm = true;
                path({{x1 - h, y1 + h}, {x2 + h, y1 + h}});
            } else {
                route.routeCase = 5;
                route.k = halfOf(dx);
                path({{x1 - route.k, y1 + route.k}});
            }
        }
        return route;
    }

    if (y2 < y1) {
        // The successor's row lies above.
        if (x2 > x1) {
            route.arrival = NetworkRoute::LowerLeft;
            // The long form uses h at one end and a full H at the other, so under 1.5 H in either
            // direction its corners would pass each other and the line would double back.
            if (x1 + oneAndHalf > x2 || y2 + oneAndHalf > y1) {
                route.routeCase = 6;
                route.k = sLeg();
                const double k = route.k;
                path({{x1 + k, y1 - k}, {x2 - k, y2 + k}});
            } else {
                route.routeCase = 7;
                route.longForm = true;
                // With a lag the line climbs beside the predecessor and runs level just below the
                // successor's row. Without one it runs level above the predecessor's row and
                // climbs beside the successor.
                if (withLag)
                    path({{x1 + h, y1 - h},
                          {x1 + h, y2 + full},
                          {x1 + full, y2 + h},
                          {x2 - h, y2 + h}});
                else
                    path({{x1 + h, y1 - h},
                          {x2 - full, y1 - h},
                          {x2 - h, y1 - full},
                          {x2 - h, y2 + h}});
            }
        } else if (x2 == x1) {
            route.routeCase = 8;
            route.arrival = NetworkRoute::LowerLeft;
            path({{x1 - h, y1 - h}, {x2 - h, y2 + h}});
        } else {
            route.arrival = NetworkRoute::LowerRight;
            // Mirror image of cases 6 and 7, with the signs of the x offsets turned; a change to
            // one side belongs in the other too.
            if (x2 + oneAndHalf > x1 || y2 + oneAndHalf > y1) {
                route.routeCase = 9;
                route.k = sLeg();
                const double k = route.k;
                path({{x1 - k, y1 - k}, {x2 + k, y2 + k}});
            } else {
                route.routeCase = 10;
                route.longForm = true;
                if (withLag)
                    path({{x1 - h, y1 - h},
                          {x1 - h, y2 + full},
                          {x1 - full, y2 + h},
                          {x2 + h, y2 + h}});
                else
                    path({{x1 - h, y1 - h},
                          {x2 + full, y1 - h},
                          {x2 + h, y1 - full},
                          {x2 + h, y2 + h}});
            }
        }
        return route;
    }

    // The successor's row lies below.
    if (x2 > x1) {
        route.routeCase = 11;
        // The bypass needs x2 more than h past x1. At exactly h its level run would have no
        // length, and the short form takes over with k = h.
        route.longForm = x1 + h < x2;
        if (!route.longForm)
            route.k = halfOf(h + dx);
        // Set only for the short form and read only there. It halves the distance h + dx into two
        // equal slants: h = 10 and dx = 6 give k = 8.
        const double k = route.k;
        // With a lag the line drops on the predecessor's left and reaches the successor from
        // underneath; without one it passes over the predecessor and comes down on the successor's
        // right.
        if (withLag) {
            route.arrival = NetworkRoute::LowerLeft;
            if (route.longForm)
                path({{x1 - h, y1 + h}, {x1 - h, y2}, {x1, y2 + h}, {x2 - h, y2 + h}});
            else
                path({{x1 - h, y1 + h}, {x1 - h, y2}, {x2 - k, y2 + k}});
        } else {
            route.arrival = NetworkRoute::UpperRight;
            if (route.longForm)
                path({{x1 + h, y1 - h}, {x2, y1 - h}, {x2 + h, y1}, {x2 + h, y2 - h}});
            else
                path({{x1 + k, y1 - k}, {x2 + h, y1}, {x2 + h, y2 - h}});
        }
    } else if (x2 == x1) {
        route.routeCase = 12;
        route.arrival = NetworkRoute::UpperRight;
        path({{x1 + h, y1 + h}, {x2 + h, y2 - h}});
    } else {
        route.routeCase = 13;
        // Mirror image of case 11: the side on which the line descends and the arrival swap left
        // for right.
        route.longForm = x2 + h < x1;
        if (!route.longForm)
            route.k = halfOf(h + dx);
        const double k = route.k;
        if (withLag) {
            route.arrival = NetworkRoute::LowerRight;
            if (route.longForm)
                path({{x1 + h, y1 + h}, {x1 + h, y2}, {x1, y2 + h}, {x2 + h, y2 + h}});
            else
                path({{x1 + h, y1 + h}, {x1 + h, y2}, {x2 + k, y2 + k}});
        } else {
            route.arrival = NetworkRoute::UpperLeft;
            if (route.longForm)
                path({{x1 - h, y1 - h}, {x2, y1 - h}, {x2 - h, y1}, {x2 - h, y2 - h}});
            else
                path({{x1 - k, y1 - k}, {x2 - h, y1}, {x2 - h, y2 - h}});
        }
    }
    return route;
}

// The tip lies half out from (x2, y2) on the arrival diagonal and the base a further out. With
// (100, 200), UpperLeft, half 6, a 5 and b 2, the tip is (94, 194), the base centre (89, 189) and
// the corners (87, 191) and (91, 187).
std::array<wxRealPoint, 3> networkArrowhead(NetworkRoute::Arrival arrival, double x2, double y2,
                                            int half, int a, int b)
{
    // Signs of the side the last piece comes from.
    double sx = 0;
    double sy = 0;
    switch (arrival) {
        case NetworkRoute::UpperLeft:
            sx = -1;
            sy = -1;
            break;
        case NetworkRoute::UpperRight:
            sx = 1;
            sy = -1;
            break;
        case NetworkRoute::LowerLeft:
            sx = -1;
            sy = 1;
            break;
        case NetworkRoute::LowerRight:
            sx = 1;
            sy = 1;
            break;
        case NetworkRoute::None:
            // Without an arrival side the triangle shrinks to a point.
            return {wxRealPoint(x2, y2), wxRealPoint(x2, y2), wxRealPoint(x2, y2)};
    }
    const double tipX = x2 + sx * half;
    const double tipY = y2 + sy * half;
    const double baseX = tipX + sx * a;
    const double baseY = tipY + sy * a;
    // Across the 45-degree line: the first corner further out in x.
    return {wxRealPoint(tipX, tipY), wxRealPoint(baseX + sx * b, baseY - sy * b),
            wxRealPoint(baseX - sx * b, baseY + sy * b)};
}

// Returns the upper left corner of a label of size tw by th, kept 2 clear of the level h above or
// below the successor's row. Cases with a run at that level centre the text on it; the others set
// it 5 beside the line.
wxRealPoint networkLabelPosition(const NetworkRoute& route, double x1, double x2, double y2, int H,
                                 int tw, int th)
{
    const double h = H >> 1;
    const double fw = tw / 2;
    const double oneAndHalf = 1.5 * H;
    const double above = y2 - h - 2 - th;
    const double below = y2 + h + 2;
    switch (route.routeCase) {
        case 2:
        case 3:
            return {x1 + 0.5 * (x2 - x1) - fw, above};
        case 4:
        case 5:
            return {x2 + 0.5 * (x1 - x2) - fw, below};
        case 6:
            return {std::trunc(x1 + route.k + 5), below};
        case 7: {
            // Length of the level run from x1 + H to x2 - h. With H = 20, x1 = 100, x2 = 300 and
            // tw = 40 it is 170, and the label starts at 185, centred on 205. A wider label starts
            // where the run starts instead.
            const double run = (x2 - oneAndHalf) - x1;
            if (tw <= run)
                return {std::trunc(x2 - 0.5 * run - h - fw), below};
            return {std::trunc(x1 + H), below};
        }
        case 8:
            return {x2 - h - 5 - tw, below};
        case 9:
            return {std::trunc(x2 + route.k - 5 - tw), below};
        case 10: {
            // The run reaches from x2 + h to x1 - H; a label too wide for it ends at x1 - H and
            // sticks out to the left.
            const double run = (x1 - oneAndHalf) - x2;
            if (tw <= run)
                return {std::trunc(x2 + 0.5 * run + h - fw), below};
            return {std::trunc(x1 - H - tw), below};
        }
        case 11:
            // Centred between x1 - h, where the lag route comes down, and x2. This fits only a
            // route made with a lag, since the other form passes above.
            return {x1 - h + 0.5 * ((x2 + h) - x1) - fw, below};
        case 12:
            return {x2 + h + 5, above};
        case 13:
            return {x2 + 0.5 * ((h + x1) - x2) - fw, below};
        default:
            return {0, 0};
    }
}

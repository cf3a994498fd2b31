// The path of one relationship line of the network diagram, worked out from
// its two end points alone: straight pieces, each horizontal, vertical or
// at 45 degrees, from the predecessor's end P to the successor's end S,
// the corner of S from which the last piece arrives (which turns the
// arrowhead), and where a lag label goes. No lanes, no avoidance of boxes
// or of other lines: two relationships with the same corners lie on top of
// each other.
//
// Rows lie H device units apart; the boundary between two rows is h = H / 2
// (rounded down) from each row's centre. On one row a forward link hops
// over the row by half a line (or, when short, rises and falls in a roof)
// and a backward link passes beneath it. Towards a row above, a short link
// is an S of two 45-degree legs and a straight middle; a long one without a
// lag runs along the boundary above the predecessor's row and then climbs,
// one with a lag climbs beside the predecessor and then runs along the
// boundary below the successor's row. Towards a row below, a link without a
// lag rises to the boundary above the predecessor's row and enters the
// successor from above; one with a lag drops beside the predecessor and
// enters the successor from below.
#pragma once

#include <array>
#include <vector>

#include <wx/gdicmn.h>

struct NetworkRoute {
    enum Arrival { None, UpperLeft, UpperRight, LowerLeft, LowerRight };

    // 1 to 13: which of the thirteen situations the two ends are in; 1 (the
    // same point on the same row) draws nothing.
    int routeCase = 1;
    // The long form of cases 2, 4, 7, 10, 11 and 13 (beyond the short
    // distance that case names).
    bool longForm = false;
    Arrival arrival = None;
    // P, the corners, S; empty for case 1.
    std::vector<wxRealPoint> points;
    // The half-distance of the 45-degree legs of the routes that have one.
    int k = 0;
};

// The route between P (x1, y1) and S (x2, y2) for rows H apart. Relationships
// with a lag (`withLag`, any count other than 0) take other routes in cases
// 7, 10, 11 and 13.
NetworkRoute routeNetworkRelationship(double x1, double y1, double x2, double y2, int H,
                                      bool withLag);

// The arrowhead at S: the tip `half` in from S along both axes on the side
// of the arriving piece, the base a further `a`, its corners `b` to either
// side. Tip first. Three copies of S for a route without arrival.
std::array<wxRealPoint, 3> networkArrowhead(NetworkRoute::Arrival arrival, double x2, double y2,
                                            int half, int a, int b);

// Where a lag label of `tw` by `th` (its text's size) goes for the route:
// above the boundary above the successor's row, or below the one below
// it, centred on a run or beside a bend. The point is what a text
// operation takes as its anchor. (0, 0) for case 1.
wxRealPoint networkLabelPosition(const NetworkRoute& route, double x1, double x2, double y2, int H,
                                 int tw, int th);
